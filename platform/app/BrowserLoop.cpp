#include "platform/app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/app/Engine.h"

namespace Platform {
namespace {

struct LoopState {
  Engine* engine = nullptr;
  long long maxFrames = -1;
};

void OneFrame(void* arg) {
  auto* state = static_cast<LoopState*>(arg);
  Engine& engine = *state->engine;
  if (engine.QuitRequested() || (state->maxFrames >= 0 && engine.FramesRun() >= state->maxFrames)) {
    emscripten_cancel_main_loop();
    EM_ASM({
      if (Module.ctGameEnded) Module.ctGameEnded();
    });
    return;
  }
  engine.RunFrame();
}

}  // namespace

void RunInBrowser(Engine& engine, long long maxFrames) {
  static LoopState state;
  state = {&engine, maxFrames};
  // 0 frames per second: at the browser's own display rate (requestAnimationFrame). Simulating an
  // endless loop leaves main() by an exception that keeps its stack, so nothing is destroyed.
  emscripten_set_main_loop_arg(OneFrame, &state, 0, 1);
  __builtin_unreachable();
}

}  // namespace Platform
#endif
