#pragma once
// Hooks particle drawing into the renderer's particle pass (after the scene, before the interface),
// seen through the main camera. Headless runs simulate particles but draw nothing. Call after
// Render::Install for the same engine; calling it again does nothing.
namespace Platform {

class Engine;

void InstallParticlePass(Engine& engine);

}  // namespace Platform
