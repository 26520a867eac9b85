/*
 * Passes one engine to physics, rendering, particles, interface and audio in turn, and separately
 * registers their component types, which needs no engine. Engine runs hooks of one kind in the
 * order they were added, so the call order here decides who goes first wherever two systems add
 * the same kind.
 */
#include "platform/app/Backends.h"

#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/render/animation/AnimationComponents.h"
#include "platform/render/particles/ParticleComponents.h"
#include "platform/render/particles/ParticlePass.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/ui/UI.h"

namespace Platform {

void InstallBackends(Engine& engine) {
  Physics::Install(engine);
  Render::Install(engine);
  InstallParticlePass(engine);
  UI::Install(engine);
  Audio::Install(engine);
}

void RegisterEngineComponents() {
  Physics::RegisterComponents();
  Render::RegisterComponents();
  RegisterParticleComponents();
  RegisterAnimationComponents();
  UI::RegisterComponents();
  ComponentRegistry::Register<AudioListener>("AudioListener");
  ComponentRegistry::Register<AudioPlayer>("AudioPlayer");
}

}  // namespace Platform
