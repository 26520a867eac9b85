#include "platform/render/particles/ParticlePass.h"

#include <memory>

#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Render.h"
#include "platform/render/particles/ParticleBatch.h"
#include "platform/render/particles/ParticleRenderer.h"
#include "platform/render/particles/ParticleSystem.h"

namespace Platform {
namespace {

struct PassState {
  const Engine* engine = nullptr;
  ParticleBatch batch;
  std::unique_ptr<ParticleRenderer> renderer;
};

PassState& S() {
  static PassState s;
  return s;
}

void DrawParticles(const Render::RenderContext& ctx) {
  if (!ctx.gl || !ctx.camera) return;
  PassState& s = S();
  s.batch.Build(ParticleSystem::ActiveSystems(), ctx.cameraPosition, ctx.camera->CullingMask());
  if (s.batch.Ranges().empty()) return;
  if (!s.renderer) s.renderer = std::make_unique<ParticleRenderer>();
  ParticleRenderer::View view;
  view.viewProjection = ctx.viewProjection;
  view.cameraPosition = ctx.cameraPosition;
  view.cameraRight = ctx.cameraRotation * glm::vec3(1, 0, 0);
  view.cameraUp = ctx.cameraRotation * glm::vec3(0, 1, 0);
  view.viewport = ctx.camera->PixelRect();
  s.renderer->Draw(s.batch, view);
}

}  // namespace

void InstallParticlePass(Engine& engine) {
  PassState& s = S();
  if (s.engine == &engine) return;
  s.engine = &engine;
  Render::AddPass(Render::PARTICLE_PASS_ORDER, DrawParticles);
  const Engine* self = &engine;
  engine.AddShutdownHook([self] {
    PassState& st = S();
    if (st.engine != self) return;
    if (st.renderer) st.renderer->Destroy();  // the context is still there during shutdown hooks
    st.renderer.reset();
    st.engine = nullptr;
  });
}

}  // namespace Platform
