#include "platform/render/particles/ParticlePass.h"

#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Render.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/particles/ParticleBatch.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/render/particles/ParticleView.h"

namespace Platform {
namespace {

struct PassState {
  const Engine* engine = nullptr;
  ParticleBatch batch;
};

PassState& S() {
  static PassState s;
  return s;
}

void DrawParticles(const Render::RenderContext& ctx) {
  // Headless, nobody would see the batch: the systems simulate without it.
  RenderBackend* backend = Render::Backend();
  if (!ctx.gl || !ctx.camera || !backend) return;
  PassState& s = S();
  s.batch.Build(ParticleSystem::ActiveSystems(), ctx.cameraPosition,
                ctx.camera->CullingMask() & ~(1u << Render::UI_LAYER));
  if (s.batch.Ranges().empty()) return;
  ParticleView view;
  view.viewProjection = ctx.viewProjection;
  view.cameraPosition = ctx.cameraPosition;
  view.cameraRight = ctx.cameraRotation * glm::vec3(1, 0, 0);
  view.cameraUp = ctx.cameraRotation * glm::vec3(0, 1, 0);
  view.viewport = ctx.camera->PixelRect();
  backend->DrawParticles(s.batch, view);
}

}  // namespace

void InstallParticlePass(Engine& engine) {
  PassState& s = S();
  if (s.engine == &engine) return;
  s.engine = &engine;
  Render::AddPass(Render::PARTICLE_PASS_ORDER, DrawParticles);
  const Engine* self = &engine;
  // The backend frees what it made for the pass; only the engine's claim on it goes here.
  engine.AddShutdownHook([self] {
    if (S().engine == self) S().engine = nullptr;
  });
}

}  // namespace Platform
