/*
 * Keeps the renderer's single process-wide state and draws the frame with it. Install binds that
 * state to an engine, chooses a backend and hooks RenderFrame and Shutdown into the engine. Each
 * frame builds a context from the main camera, then runs the passes in order between the backend's
 * BeginFrame and EndFrame. Draws are counted into one set of figures while the frame runs and
 * published as another when it ends.
 */
#include "platform/render/Render.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/time/Time.h"

namespace Platform::Render {
namespace {

struct Pass {
  int id;
  int order;
  const Engine* engine;  // passes belong to the engine they were added under
  PassFunction run;
};

struct State {
  const Engine* engine = nullptr;
  std::unique_ptr<RenderBackend> backend;
  std::vector<Pass> passes;
  // What runs this frame: a copy, so a pass may add or remove passes safely. Remade only when the
  // passes change, since copying the functions every frame would allocate.
  std::vector<Pass> runList;
  // Starts true so that the first frame fills runList.
  bool passesChanged = true;
  // Shutdown leaves this counting on, so an id kept from an earlier engine cannot remove a later
  // engine's pass.
  int nextPassId = 1;
  FrameStats current;
  FrameStats last;
};

State& S() {
  static State s;
  return s;
}

RenderContext MakeContext(bool gl) {
  RenderContext ctx;
  ctx.gl = gl;
  // At least 1 by 1, so a screen reported as 0 by 0 still gives passes a size they can divide by.
  ctx.viewportSize = glm::max(Input::ScreenSize(), glm::ivec2(1));
  ctx.frame = Time::FrameCount();
  if (const Camera* cam = Camera::Main()) {
    ctx.camera = cam;
    ctx.view = cam->ViewMatrix();
    ctx.projection = cam->ProjectionMatrix();
    ctx.viewProjection = ctx.projection * ctx.view;
    ctx.cameraPosition = cam->GetNode()->Position();
    ctx.cameraRotation = cam->GetNode()->Rotation();
  }
  return ctx;
}

void RenderFrame() {
  State& s = S();
  if (!s.backend) return;
  // Counting starts from zero here, so draws counted between two frames are dropped.
  s.current = FrameStats{};
  const RenderContext ctx = MakeContext(s.backend->IsGl());
  s.backend->BeginFrame(ctx.viewportSize, !Camera::AllCameras().empty());
  if (s.passesChanged) {
    s.runList = s.passes;
    s.passesChanged = false;
  }
  for (const Pass& p : s.runList)
    if (p.engine == s.engine && p.run) p.run(ctx);
  s.backend->EndFrame();
  // Stats() reads this copy, so a caller in the middle of a frame sees the previous frame's full
  // figures, not a partial sum.
  s.last = s.current;
}

void Shutdown(const Engine* engine) {
  State& s = S();
  // The hook of an engine that has already been replaced must not tear down its successor's
  // backend.
  if (s.engine != engine) return;
  // The backend frees its objects before it is destroyed, and the passes that draw through it go
  // right after.
  if (s.backend) s.backend->Shutdown();
  s.backend.reset();
  s.passes.clear();
  s.runList.clear();
  s.passesChanged = true;
  s.engine = nullptr;
  s.current = s.last = FrameStats{};
  Environment::ResetDefaults();
}

}  // namespace

namespace Internal {
FrameStats& MutableStats() { return S().current; }
}  // namespace Internal

void Install(Engine& engine) {
  State& s = S();
  if (s.engine == &engine && s.backend) return;
  if (s.backend) Shutdown(s.engine);  // an engine that went without its shutdown hook
  // Passes added for an engine that is gone would run against this one's world.
  std::erase_if(s.passes, [&](const Pass& p) { return p.engine != &engine; });
  s.passesChanged = true;
  // Set before the AddPass calls below, which tag their passes with this engine; RenderFrame skips
  // a pass tagged with another.
  s.engine = &engine;
  if (engine.Headless()) {
    s.backend = std::make_unique<NullBackend>();
  } else {
    s.backend = std::make_unique<Gl::Backend>();
  }
  // The backend is looked up when the pass runs, not captured; RenderFrame has returned by then if
  // there is none.
  AddPass(SCENE_PASS_ORDER, [](const RenderContext&) { S().backend->DrawScene(); });
  AddPass(MODEL_OVER_UI_PASS_ORDER, [](const RenderContext&) { S().backend->DrawOverUi(); });
  const Engine* self = &engine;
  engine.AddRenderHook([] { RenderFrame(); });
  engine.AddShutdownHook([self] { Shutdown(self); });
}

bool IsInstalled() { return S().backend != nullptr; }
bool IsGlBackend() { return S().backend && S().backend->IsGl(); }
RenderBackend* Backend() { return S().backend.get(); }

void RegisterComponents() {
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<ModelRenderer>("ModelRenderer");
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<Light>("Light");
  ComponentRegistry::Register<Environment>("Environment");
}

int AddPass(int order, PassFunction pass) {
  State& s = S();
  const int id = s.nextPassId++;
  // A pass may be added before Install; it then belongs to the current engine instance, and
  // Install keeps it only if that is the engine being installed.
  const Engine* engine = s.engine ? s.engine : Engine::Instance();
  // Stable: equal orders keep the order they were added in.
  auto at = std::upper_bound(s.passes.begin(), s.passes.end(), order, [](int o, const Pass& p) { return o < p.order; });
  // With passes at 0, 100 and 150, a new one at 100 goes after the existing 100 and before 150.
  s.passes.insert(at, Pass{id, order, engine, std::move(pass)});
  s.passesChanged = true;
  return id;
}

// Works on the list, not on the running copy: a pass removed during a frame still gets its turn in
// that frame. An unknown id changes nothing.
void RemovePass(int id) {
  if (std::erase_if(S().passes, [id](const Pass& p) { return p.id == id; }) > 0) S().passesChanged = true;
}

const FrameStats& Stats() { return S().last; }

void CountDrawCall(int64_t triangles, int instances) {
  FrameStats& f = S().current;
  ++f.drawCalls;
  f.triangles += triangles;
  f.instances += instances;
}

}  // namespace Platform::Render
