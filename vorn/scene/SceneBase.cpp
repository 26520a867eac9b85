#include "vorn/scene/SceneBase.h"

#include "persistence/PlayerPrefs.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "vorn/scene/RootServices.h"
#include "vorn/scene/SceneManager.h"

namespace Vorn::SceneManagement {

void SceneBase::Awake() { CreatePersistentRoot(); }

void SceneBase::CreatePersistentRoot() {
  if (SceneManager::BaseInstance()) return;
  Platform::Node* root = Platform::Node::Create("Root");
  Platform::DontDestroyOnLoad(root);
  // The save is written whenever the application goes to the background.
  PlayerPrefs::AttachTo(root);
  RootServices::AddEventSystem(Platform::Node::Create("EventSystem", root));
  RootServices::AddSoundManager(Platform::Node::Create("SoundManager", root),
                                {"Common/SE/SE{0:D3}", "Common/BGM/BGM{0:D3}"});
  RootServices::AddEffectManager(Platform::Node::Create("EffectManager", root));
  SceneManager* manager = AddSceneManagerComponent(root);
  manager->Initialize(this);
}

SceneManager* SceneBase::AddSceneManagerComponent(Platform::Node* rootObject) {
  return rootObject->AddComponent<SceneManager>();
}

Platform::Routine SceneBase::Load() { co_await Platform::WaitFrame(); }

}  // namespace Vorn::SceneManagement
