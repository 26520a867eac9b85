#pragma once
// Scenes by name, loaded and unloaded asynchronously: a request made in one frame completes at the
// start of a later frame, as on a phone where loading takes time. Scene "X" is the file
// assets/Scenes/X.json.
#include <functional>
#include <string>
#include <string_view>

#include "platform/routine/Routine.h"

namespace Platform {

class Scene;

namespace SceneLoader {

enum class LoadMode { Single = 0, Additive = 1 };

AsyncOperation LoadSceneAsync(std::string_view sceneName, LoadMode mode = LoadMode::Additive);
AsyncOperation UnloadSceneAsync(Scene* scene);
// Loads at once (tests and tools).
Scene* LoadSceneNow(std::string_view sceneName);

// Told of every scene whose file could not be built (the scene is then left empty; the reason is
// logged), so that the game can stop when it cannot run without that scene. One handler; Clear()
// removes it.
using LoadFailureHandler = std::function<void(const std::string& sceneName)>;
void SetLoadFailureHandler(LoadFailureHandler handler);

// The frame loop calls this at the start of every frame.
void ProcessPending();
bool HasPending();
void Clear();

}  // namespace SceneLoader
}  // namespace Platform
