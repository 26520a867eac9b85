/*
 * Runs the primary scene's load routine and swaps or overlays scenes through routines that the
 * manager itself owns. A primary change loads the new scene beside the old one, unloads the old,
 * waits a frame, then finds the new controller and starts its load. An overlay goes through the
 * same load and lookup but leaves the current primary scene alone. Initialize must have run before
 * Instance gives anything.
 */
#include "vorn/scene/SceneManager.h"

#include <fmt/format.h>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/templates/SceneLoader.h"
#include "vorn/scene/SceneBase.h"
#include "vorn/scene/SceneLog.h"
#include "vorn/touch/TouchUtility.h"

namespace Vorn::SceneManagement {
namespace {
Platform::Ref<SceneManager> g_baseInstance;

// The copy of a scene name loaded last: while "Ingame" reloads itself, the old copy is still there.
Platform::Scene* NewestSceneNamed(std::string_view name) {
  Platform::World& world = Platform::World::Instance();
  // The loop has no early exit: with copies at indexes 0 and 2, the one at 2 is returned. No match
  // gives nullptr.
  Platform::Scene* found = nullptr;
  for (size_t i = 0; i < world.SceneCount(); ++i)
    if (world.GetSceneAt(i)->Name() == name) found = world.GetSceneAt(i);
  return found;
}
}  // namespace

SceneManager* SceneManager::Instance() { return g_baseInstance.Get(); }

void SceneManager::Initialize(SceneBase* initialPrimaryScene) {
  Vorn::TouchUtility::Setup();
  _currentPrimaryScene = initialPrimaryScene;
  g_baseInstance = this;
  // Initialize and Start may come in either order, and the later one begins the load. Before Start
  // the flag is still false, so Start does it; after Start, this line does.
  if (_isStarted) StartPrimarySceneLoad();
}

void SceneManager::Start() {
  if (_currentPrimaryScene) StartPrimarySceneLoad();
  _isStarted = true;
}

void SceneManager::Update() {
  if (Vorn::TouchUtility::Instance()) Vorn::TouchUtility::Instance()->UpdateTouchState();
}

void SceneManager::StartPrimarySceneLoad() {
  // The previous load is stopped even when no new scene follows, so two primary loads started here
  // never overlap.
  if (_primarySceneLoadRoutine.IsRunning()) StopRoutine(_primarySceneLoadRoutine);
  SceneBase* scene = _currentPrimaryScene.Get();
  if (!scene) return;
  // Owned by the manager, so the unloading of the scene that asked for a change cannot cut it short.
  _primarySceneLoadRoutine = StartRoutine(scene->Load());
}

// The name is moved into the routine, which keeps its own copy across the waits.
void SceneManager::ChangePrimaryScene(std::string sceneName) { StartRoutine(CoChangeScene(std::move(sceneName))); }

void SceneManager::AddSecondaryScene(std::string sceneName) { StartRoutine(CoAddScene(std::move(sceneName))); }

Platform::AsyncOperation SceneManager::UnloadSecondaryScene(std::string_view sceneName) {
  Platform::World& world = Platform::World::Instance();
  for (size_t i = 0; i < world.SceneCount(); ++i) {
    Platform::Scene* s = world.GetSceneAt(i);
    if (s->Name() == sceneName) {
      LogSceneEvent(fmt::format("Scene \"{}\" removed", sceneName));
      return Platform::SceneLoader::UnloadSceneAsync(s);
    }
  }
  return {};
}

SceneBase* SceneManager::FindSceneInstanceOnLoad(Platform::Scene* scene) {
  if (!scene) return nullptr;
  for (size_t i = 0; i < scene->RootCount(); ++i) {
    Platform::Node* root = scene->GetRoot(i);
    // A controller on a root with another name is passed over, so renaming the root or the scene
    // alone breaks the lookup.
    if (root->Name() != scene->Name()) continue;
    if (auto* controller = root->GetComponent<SceneBase>()) return controller;
  }
  return nullptr;
}

Platform::Routine SceneManager::CoChangeScene(std::string sceneName) {
  co_await Platform::SceneLoader::LoadSceneAsync(sceneName, Platform::SceneLoader::LoadMode::Additive);
  LogSceneEvent(fmt::format("Scene \"{}\" loaded", sceneName));

  if (SceneBase* old = _currentPrimaryScene.Get()) {
    Platform::Node* oldRoot = old->GetNode();
    Platform::Scene* oldScene = oldRoot->GetScene();
    // Copied before the unload, since the log line below needs the name after the node is gone.
    const std::string oldName = oldRoot->Name();
    Platform::AsyncOperation unload = Platform::SceneLoader::UnloadSceneAsync(oldScene);
    co_await unload;
    LogSceneEvent(fmt::format("Scene \"{}\" unloaded", oldName));
  }
  co_await Platform::WaitFrame();
  // Looked up only now: scenes come and go while we wait, and the old copy is gone by this frame.
  Platform::Scene* loaded = NewestSceneNamed(sceneName);
  if (loaded) Platform::World::Instance().SetActiveScene(loaded);
  _currentPrimaryScene = loaded ? FindSceneInstanceOnLoad(loaded) : nullptr;
  if (!_currentPrimaryScene)
    Platform::Log::Warningf("Scene \"{}\" has no controller on a root node named after it.", sceneName);
  if (Vorn::TouchUtility::Instance()) Vorn::TouchUtility::Instance()->ResetTouchState();
  StartPrimarySceneLoad();
}

Platform::Routine SceneManager::CoAddScene(std::string sceneName) {
  co_await Platform::SceneLoader::LoadSceneAsync(sceneName, Platform::SceneLoader::LoadMode::Additive);
  LogSceneEvent(fmt::format("Scene \"{}\" added", sceneName));
  co_await Platform::WaitFrame();
  // The overlay's load is awaited here, outside the primary load handle, so starting a primary
  // load does not stop it.
  if (SceneBase* controller = FindSceneInstanceOnLoad(NewestSceneNamed(sceneName)))
    co_await controller->Load();
  else
    Platform::Log::Warningf("Scene \"{}\" has no controller on a root node named after it.", sceneName);
}

}  // namespace Vorn::SceneManagement
