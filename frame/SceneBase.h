#pragma once
// Base of the game's scene controllers: scene changes behind the black fade and the loading scene.
#include <string>

#include "platform/routine/Routine.h"
#include "vorn/scene/SceneBase.h"

namespace Project {

class Transition;

class SceneBase : public Vorn::SceneManagement::SceneBase {
 public:
  static constexpr const char* LOADING_SCENE_NAME = "Loading";

  Vorn::SceneManagement::SceneManager* AddSceneManagerComponent(Platform::Node* rootObject) override;

  // Starts the change to sceneName: fade out, loading scene in, fade back, change the primary scene.
  // A scene changes at most once: later calls on the same scene are ignored.
  void GotoNextScene(std::string sceneName);
  bool IsChangingScene() const { return _coGotoNextScene.IsValid(); }

  // The last step of a primary scene's load: fade out, remove the loading scene, fade back in.
  Platform::Routine HideLoading();

 protected:
  Platform::Routine CoGotoNextScene(std::string sceneName);
  // Runs a fade on the shared fader and waits for its end (at once when there is no fader).
  static constexpr bool FADE_TO_BLACK = true;
  static constexpr bool FADE_FROM_BLACK = false;
  static Platform::Routine Fade(bool show);

  Platform::RoutineHandle _coGotoNextScene;
};

}  // namespace Project
