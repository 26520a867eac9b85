/*
 * Binds the template type name to its class, so the registry must see this before templates use
 * it.
 */
#include "platform/render/particles/ParticleComponents.h"

#include "platform/render/particles/ParticleSystem.h"
#include "platform/templates/ComponentRegistry.h"

namespace Platform {
void RegisterParticleComponents() { ComponentRegistry::Register<ParticleSystem>("ParticleSystem"); }
}  // namespace Platform
