#include "platform/templates/SceneLoader.h"

#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/device/HeapRelease.h"
#include "platform/device/Log.h"
#include "platform/templates/Templates.h"

namespace Platform::SceneLoader {
namespace {

struct Request {
  enum class Kind { Load, Unload } kind;
  std::string name;
  LoadMode mode = LoadMode::Additive;
  Scene* scene = nullptr;
  AsyncOperation op;
};

std::vector<Request>& Pending() {
  static std::vector<Request> pending;
  return pending;
}

LoadFailureHandler& FailureHandler() {
  static LoadFailureHandler handler;
  return handler;
}

// A scene that went took its blocks with it: the system gets the pages they freed back before
// anything new is built into them.
void Unload(World& world, Scene* scene) {
  world.UnloadSceneNow(scene);
  HeapRelease::ReleaseFreePages();
}

Scene* DoLoad(const std::string& name, LoadMode mode) {
  World& world = World::Instance();
  if (mode == LoadMode::Single)
    while (world.SceneCount() > 0) Unload(world, world.GetSceneAt(world.SceneCount() - 1));
  Scene* scene = world.CreateScene(name);
  if (!Templates::BuildScene("Scenes/" + name, scene)) {
    Log::Errorf("Scene '{}' could not be loaded.", name);
    // A copy: the handler may replace itself.
    if (LoadFailureHandler handler = FailureHandler()) handler(name);
  }
  return scene;
}

}  // namespace

AsyncOperation LoadSceneAsync(std::string_view sceneName, LoadMode mode) {
  AsyncOperation op = AsyncOperation::Pending();
  Pending().push_back({Request::Kind::Load, std::string(sceneName), mode, nullptr, op});
  return op;
}

AsyncOperation UnloadSceneAsync(Scene* scene) {
  if (!scene) return {};
  AsyncOperation op = AsyncOperation::Pending();
  // The name is read now; later the pointer is only compared with the loaded scenes until one
  // matches.
  Pending().push_back({Request::Kind::Unload, scene->Name(), LoadMode::Additive, scene, op});
  return op;
}

Scene* LoadSceneNow(std::string_view sceneName) { return DoLoad(std::string(sceneName), LoadMode::Additive); }

void ProcessPending() {
  if (Pending().empty()) return;
  // Requests made while these run (by Awake of the new scene) wait for the next frame.
  std::vector<Request> batch;
  batch.swap(Pending());
  World& world = World::Instance();
  for (auto& r : batch) {
    if (r.kind == Request::Kind::Load) {
      DoLoad(r.name, r.mode);
    } else {
      // The scene may already be gone; unload only what is still loaded.
      for (size_t i = 0; i < world.SceneCount(); ++i)
        if (world.GetSceneAt(i) == r.scene) {
          Unload(world, r.scene);
          break;
        }
    }
    r.op.MarkDone();
  }
}

bool HasPending() { return !Pending().empty(); }
void Clear() {
  Pending().clear();
  FailureHandler() = nullptr;
}

void SetLoadFailureHandler(LoadFailureHandler handler) { FailureHandler() = std::move(handler); }

}  // namespace Platform::SceneLoader
