/*
 * Runs a scene change as one routine between two fades: to black, loading scene added, back from
 * black, primary scene replaced. The incoming scene ends its own load with HideLoading, which
 * removes the loading scene behind a second pair of fades. Both wait through Fade, which turns the
 * fader's callback into a flag that a routine can poll each frame.
 */
#include "frame/SceneBase.h"

#include <memory>

#include "frame/SceneManager.h"
#include "frame/Transition.h"
#include "platform/core/Node.h"

namespace Project {

Vorn::SceneManagement::SceneManager* SceneBase::AddSceneManagerComponent(Platform::Node* rootObject) {
  return rootObject->AddComponent<Project::SceneManager>();
}

void SceneBase::GotoNextScene(std::string sceneName) {
  if (_coGotoNextScene.IsValid()) return;
  _coGotoNextScene = StartRoutine(CoGotoNextScene(std::move(sceneName)));
}

Platform::Routine SceneBase::Fade(bool show) {
  SceneManager* manager = SceneManager::Instance();
  Transition* transition = manager && manager->CommonData ? manager->CommonData->Transition.Get() : nullptr;
  if (!transition) co_return;
  // The flag outlives this routine: the fader keeps its callback after the fade ended.
  auto finished = std::make_shared<bool>(false);
  auto callback = [finished] { *finished = true; };
  if (show)
    transition->Show(callback);
  else
    transition->Hide(callback);
  while (!*finished) co_await Platform::WaitFrame();
}

Platform::Routine SceneBase::CoGotoNextScene(std::string sceneName) {
  co_await Fade(FADE_TO_BLACK);
  auto* manager = Vorn::SceneManagement::SceneManager::Instance();
  if (!manager) co_return;
  // Added while the screen is black, so the loading picture is first seen as the fade clears.
  manager->AddSecondaryScene(LOADING_SCENE_NAME);
  co_await Fade(FADE_FROM_BLACK);
  manager->ChangePrimaryScene(std::move(sceneName));
}

Platform::Routine SceneBase::HideLoading() {
  co_await Fade(FADE_TO_BLACK);
  if (auto* manager = Vorn::SceneManagement::SceneManager::Instance()) {
    Platform::AsyncOperation unload = manager->UnloadSecondaryScene(LOADING_SCENE_NAME);
    // An invalid operation gives nothing to wait for, so one frame passes instead.
    if (unload.IsValid())
      co_await unload;
    else
      co_await Platform::WaitFrame();
  }
  co_await Fade(FADE_FROM_BLACK);
}

}  // namespace Project
