/*
 * Stops the run when a scene it depends on fails to load. The installed handler is given the name
 * of a failed scene, ignores the ones that are not essential, and otherwise sets a process-wide
 * flag and asks the engine to quit. The flag can still be read after the engine has stopped, so
 * the caller can tell a failed start from a normal end.
 */
#include "app/EssentialScenes.h"

#include "app/GameComponents.h"
#include "frame/SceneBase.h"
#include "platform/app/Engine.h"
#include "platform/device/Log.h"
#include "platform/templates/SceneLoader.h"

namespace App {
namespace {
bool g_failed = false;
constexpr std::string_view INGAME_SCENE_NAME = "Ingame";
}  // namespace

bool IsEssentialScene(std::string_view sceneName, std::string_view firstScene) {
  return sceneName == Project::BOOT_SCENE_NAME || sceneName == Project::SceneBase::LOADING_SCENE_NAME ||
         sceneName == INGAME_SCENE_NAME || sceneName == firstScene;
}

void InstallEssentialSceneCheck(Platform::Engine& engine, std::string firstScene) {
  // Cleared on each install so that a failure in an earlier run of the same process does not count
  // against this one.
  g_failed = false;
  // The handler keeps its own copy of the scene name but only a reference to the engine, so it
  // must not be called once the engine is gone.
  Platform::SceneLoader::SetLoadFailureHandler(
      [&engine, firstScene = std::move(firstScene)](const std::string& sceneName) {
        if (!IsEssentialScene(sceneName, firstScene)) return;
        // The reason, with the file and line, is the error just above.
        Platform::Log::Errorf("The game cannot start: the scene \"{}\" could not be loaded.", sceneName);
        g_failed = true;
        engine.RequestQuit();
      });
}

bool EssentialSceneFailed() { return g_failed; }

}  // namespace App
