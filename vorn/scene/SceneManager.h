#pragma once
// The framework's scene manager: one per process, on the persistent root. It advances the touch
// state once per frame before anyone reads it, runs the primary scene's load routine, and changes
// primary scenes and secondary (overlay) scenes.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "vorn/scene/SceneBase.h"

namespace Platform {
class Scene;
}

namespace Vorn::SceneManagement {

class SceneManager : public Platform::Component {
 public:
  // The one scene manager; empty before the first scene built the root (and after the world ended).
  static SceneManager* Instance();

  // Runs before every other update: the touch state must be advanced first.
  int ExecutionOrder() const override { return -10000; }

  virtual void Initialize(SceneBase* initialPrimaryScene);
  void Start() override;
  void Update() override;

  void StartPrimarySceneLoad();
  void ChangePrimaryScene(std::string sceneName);
  void AddSecondaryScene(std::string sceneName);
  // The unload of the first loaded scene of that name; an empty operation when none matches.
  Platform::AsyncOperation UnloadSecondaryScene(std::string_view sceneName);
  virtual SceneBase* FindSceneInstanceOnLoad(Platform::Scene* scene);

  SceneBase* CurrentPrimaryScene() const { return _currentPrimaryScene.Get(); }
  bool IsStarted() const { return _isStarted; }

 protected:
  Platform::Routine CoChangeScene(std::string sceneName);
  Platform::Routine CoAddScene(std::string sceneName);

  Platform::Ref<SceneBase> _currentPrimaryScene;
  Platform::RoutineHandle _primarySceneLoadRoutine;
  bool _isStarted = false;
};

}  // namespace Vorn::SceneManagement
