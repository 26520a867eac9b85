#pragma once
// The scenes the game cannot run without: Boot, Loading and Ingame (and the first scene of the run,
// which is the showroom in a --showroom run). A scene file that cannot be built leaves its scene
// empty; for one of these the game would go on drawing nothing and end as if all was well, so the
// start is stopped instead, the way a broken master table stops it.
#include <string>
#include <string_view>

namespace Platform {
class Engine;
}

namespace App {

bool IsEssentialScene(std::string_view sceneName, std::string_view firstScene);

// Watches the engine's scene loads until the engine goes: when an essential scene fails, the start
// is declared failed in the log and the engine is asked to quit.
void InstallEssentialSceneCheck(Platform::Engine& engine, std::string firstScene);

// An essential scene failed in this run (since the last install).
bool EssentialSceneFailed();

}  // namespace App
