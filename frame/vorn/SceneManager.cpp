/*
 * Loads, swaps and unloads scenes, with one primary scene at a time and secondary ones on top.
 * Changes run as routines on the manager, so they outlast the scenes they replace. After loading,
 * a scene's controller is looked up by name and its Load is started, which for a primary scene is
 * kept in a handle so that a later one can stop it.
 */
#include "frame/vorn/SceneManager.h"

#include <fmt/format.h>

#include "frame/vorn/SceneBase.h"
#include "frame/vorn/SceneLog.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/templates/SceneLoader.h"
#include "util/TouchUtility.h"

namespace Vorn::SceneManagement {
namespace {
Platform::Ref<SceneManager> g_baseInstance;
}

SceneManager* SceneManager::BaseInstance() { return g_baseInstance.Get(); }

void SceneManager::Initialize(SceneBase* initialPrimaryScene) {
  Vorn::TouchUtility::Setup();
  _currentPrimaryScene = initialPrimaryScene;
  g_baseInstance = this;
  // Initialize and Start may come in either order. If Start came first it had no scene to load, so
  // the load begins here; otherwise Start begins it.
  if (_isStarted) StartPrimarySceneLoad();
}

void SceneManager::Start() {
  if (_currentPrimaryScene) StartPrimarySceneLoad();
  _isStarted = true;
}

void SceneManager::Update() {
  if (Vorn::TouchUtility::Instance) Vorn::TouchUtility::Instance->UpdateTouchState();
}

void SceneManager::StartPrimarySceneLoad() {
  // Two primary loads must not overlap, so a load still running for the previous scene ends here.
  if (_primarySceneLoadRoutine.IsRunning()) StopRoutine(_primarySceneLoadRoutine);
  SceneBase* scene = _currentPrimaryScene.Get();
  if (!scene) return;
  // Owned by the manager, so the unloading of the scene that asked for a change cannot cut it short.
  _primarySceneLoadRoutine = StartRoutine(scene->Load());
}

void SceneManager::ChangePrimaryScene(std::string sceneName) { StartRoutine(CoChangeScene(std::move(sceneName))); }

void SceneManager::AddSecondaryScene(std::string sceneName) { StartRoutine(CoAddScene(std::move(sceneName))); }

// Takes the first scene of that name, the oldest copy. When there is none it returns an empty
// operation, which the caller has to test before awaiting, as HideLoading does.
Platform::AsyncOperation SceneManager::UnloadSecondaryScene(std::string_view sceneName) {
  Platform::World& world = Platform::World::Get();
  for (size_t i = 0; i < world.SceneCount(); ++i) {
    Platform::Scene* s = world.GetSceneAt(i);
    if (s->Name() == sceneName) {
      LogSceneEvent(fmt::format("Scene \"{}\" removed", sceneName));
      return Platform::SceneLoader::UnloadSceneAsync(s);
    }
  }
  return {};
}

// A scene is tied to its controller by name: scene "Loading" needs a root node "Loading" carrying
// a SceneBase. A matching root without one is passed over and the search goes on.
SceneBase* SceneManager::FindSceneInstanceOnLoad(Platform::Scene* scene) {
  if (!scene) return nullptr;
  for (size_t i = 0; i < scene->RootCount(); ++i) {
    Platform::Node* root = scene->GetRoot(i);
    if (root->Name() != scene->Name()) continue;
    if (auto* controller = root->GetComponent<SceneBase>()) return controller;
  }
  return nullptr;
}

// Loads the new scene beside the old one and only then unloads the old, so the old stays in place
// until its replacement is there.
Platform::Routine SceneManager::CoChangeScene(std::string sceneName) {
  Platform::World& world = Platform::World::Get();
  co_await Platform::SceneLoader::LoadSceneAsync(sceneName, Platform::SceneLoader::LoadMode::Additive);
  // The newest copy of the name is the one just loaded (the same scene may be loaded again).
  Platform::Scene* loaded = nullptr;
  // There is no break, so the last match wins: with "Ingame" at indices 0 and 2, index 2 is taken.
  for (size_t i = 0; i < world.SceneCount(); ++i)
    if (world.GetSceneAt(i)->Name() == sceneName) loaded = world.GetSceneAt(i);
  LogSceneEvent(fmt::format("Scene \"{}\" loaded", sceneName));

  if (SceneBase* old = _currentPrimaryScene.Get()) {
    // Node, scene and name are fetched before the unload, because the controller and its node go
    // with their scene; the name is copied for the log line afterwards.
    Platform::Node* oldRoot = old->GetNode();
    Platform::Scene* oldScene = oldRoot->GetScene();
    const std::string oldName = oldRoot->Name();
    Platform::AsyncOperation unload = Platform::SceneLoader::UnloadSceneAsync(oldScene);
    co_await unload;
    LogSceneEvent(fmt::format("Scene \"{}\" unloaded", oldName));
  }
  co_await Platform::WaitFrame();
  // Waits lie between finding the scene and this line, so the name is looked up again first.
  if (loaded && world.GetSceneByName(sceneName) != nullptr) world.SetActiveScene(loaded);
  _currentPrimaryScene = loaded ? FindSceneInstanceOnLoad(loaded) : nullptr;
  if (!_currentPrimaryScene)
    Platform::Log::Warningf("Scene \"{}\" has no controller on a root node named after it.", sceneName);
  // Done before the new load, so a touch begun in the old scene is not carried into the new one.
  if (Vorn::TouchUtility::Instance) Vorn::TouchUtility::Instance->ResetTouchState();
  StartPrimarySceneLoad();
}

// Leaves the primary scene, the active scene and the primary load handle alone, so a primary
// change does not stop this scene's Load.
Platform::Routine SceneManager::CoAddScene(std::string sceneName) {
  Platform::World& world = Platform::World::Get();
  co_await Platform::SceneLoader::LoadSceneAsync(sceneName, Platform::SceneLoader::LoadMode::Additive);
  LogSceneEvent(fmt::format("Scene \"{}\" added", sceneName));
  co_await Platform::WaitFrame();
  Platform::Scene* scene = nullptr;
  for (size_t i = 0; i < world.SceneCount(); ++i)
    if (world.GetSceneAt(i)->Name() == sceneName) scene = world.GetSceneAt(i);
  if (SceneBase* controller = FindSceneInstanceOnLoad(scene))
    co_await controller->Load();
  else
    Platform::Log::Warningf("Scene \"{}\" has no controller on a root node named after it.", sceneName);
}

}  // namespace Vorn::SceneManagement
