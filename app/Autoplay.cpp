#include "app/Autoplay.h"

#include "battle/IngameScene.h"
#include "platform/app/Engine.h"
#include "vorn/scene/SceneManager.h"

namespace App {

void InstallAutoplay(Platform::Engine& engine) {
  engine.AddLateFrameHook([] {
    auto* manager = Vorn::SceneManagement::SceneManager::BaseInstance();
    auto* ingame = manager ? dynamic_cast<Project::IngameScene*>(manager->CurrentPrimaryScene()) : nullptr;
    // Wait for the loading screen to be gone before pressing start, as a player would.
    if (ingame && ingame->GetState() == Project::IngameScene::State::Home && ingame->IsLoadFinished())
      ingame->OnStartAction();
  });
}

}  // namespace App
