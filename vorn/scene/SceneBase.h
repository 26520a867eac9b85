#pragma once
// Base of every scene controller. A scene's one root node is named like the scene and carries its
// controller; the controller of the first scene of the process builds the persistent "Root".
#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace Platform {
class Node;
}

namespace Vorn::SceneManagement {

class SceneManager;

class SceneBase : public Platform::Component {
 public:
  // Builds the persistent root unless another scene already did.
  void Awake() override;

  // Adds the scene manager component to the root node and returns it. Game scenes add the game's
  // manager instead.
  virtual SceneManager* AddSceneManagerComponent(Platform::Node* rootObject);

  // The scene's load routine, run by the scene manager. The plain one waits one frame.
  virtual Platform::Routine Load();

 protected:
  virtual void CreatePersistentRoot();
};

}  // namespace Vorn::SceneManagement
