#include "platform/app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/app/Engine.h"

// What a frame of the game costs in the browser, for the page and its tests: the browser's own frame
// rate stops at the display's, which hides how much room is left under it.
EM_JS(void, ct_publish_frame_cost, (double milliseconds), { Module.ctFrameMs = milliseconds; });

namespace Platform {
namespace {

constexpr int FRAMES_PER_COST_REPORT = 60;

struct LoopState {
  Engine* engine = nullptr;
  long long maxFrames = -1;
  double costSum = 0.0;
  int costFrames = 0;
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
  const double start = emscripten_get_now();
  engine.RunFrame();
  state->costSum += emscripten_get_now() - start;
  if (++state->costFrames == FRAMES_PER_COST_REPORT) {
    ct_publish_frame_cost(state->costSum / FRAMES_PER_COST_REPORT);
    state->costSum = 0.0;
    state->costFrames = 0;
  }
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
