#pragma once
// Registers the particle components under the type names templates use ("ParticleSystem"). The app
// and the tests call it once at start-up, with the other backends' RegisterComponents.
namespace Platform {
void RegisterParticleComponents();
}
