/*
 * Builds the persistent root when a scene controller awakes and no scene manager is registered
 * yet. The root gets its service nodes first and the scene manager last; the manager's Initialize
 * then registers it and makes the awakening scene the primary one. Later scenes find that instance
 * and build nothing.
 */
#include "vorn/scene/SceneBase.h"

#include "persistence/PlayerPrefs.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "vorn/effects/EffectManager.h"
#include "vorn/scene/SceneManager.h"
#include "vorn/sound/SoundManager.h"

namespace Vorn::SceneManagement {

void SceneBase::Awake() { CreatePersistentRoot(); }

void SceneBase::CreatePersistentRoot() {
  if (SceneManager::Instance()) return;
  Platform::Node* root = Platform::Node::Create("Root");
  Platform::DontDestroyOnLoad(root);
  // The save is written whenever the application goes to the background.
  PlayerPrefs::AttachTo(root);
  // The process-wide services, one child node each.
  Platform::Node::Create("EventSystem", root)->AddComponent<Platform::UI::EventSystem>();
  Platform::Node* sound = Platform::Node::Create("SoundManager", root);
  sound->AddComponent<Platform::AudioListener>();
  // The position in this list is the category number, 0 for Se and 1 for Bgm, so the order must
  // match SoundCategory.
  sound->AddComponent<Vorn::SoundManager>()->Initialize({"Common/SE/SE{0:D3}", "Common/BGM/BGM{0:D3}"});
  Platform::Node::Create("EffectManager", root)->AddComponent<Vorn::EffectManager>()->Initialize();
  SceneManager* manager = AddSceneManagerComponent(root);
  manager->Initialize(this);
}

SceneManager* SceneBase::AddSceneManagerComponent(Platform::Node* rootObject) {
  return rootObject->AddComponent<SceneManager>();
}

Platform::Routine SceneBase::Load() { co_await Platform::WaitFrame(); }

}  // namespace Vorn::SceneManagement
