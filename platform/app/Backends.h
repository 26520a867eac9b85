#pragma once
// Brings up the engine's backends for one run (physics, rendering, interface drawing, audio) and
// registers the component types they offer to templates. The app and the tests call these once per
// engine.
namespace Platform {

class Engine;

void InstallBackends(Engine& engine);
void RegisterEngineComponents();

}  // namespace Platform
