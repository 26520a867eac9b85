#pragma once
// Everything the frame loop walks: the loaded scenes, the components that update, the components
// waiting for their Start, and what waits to be destroyed at the end of the frame.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace Platform {

class Node;
class Component;
class Scene;
class RoutineScheduler;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running engine; exactly one exists while the engine (or a test) runs.
  static World& Instance();
  static bool Exists();

  // --- scenes ---
  // The scene that new root nodes join.
  Scene* ActiveScene() const { return _activeScene; }
  void SetActiveScene(Scene* scene);
  size_t SceneCount() const { return _scenes.size(); }  // the persistent scene is not counted
  Scene* GetSceneAt(size_t index) const { return _scenes[index].get(); }
  Scene* GetSceneByName(std::string_view name) const;
  Scene* PersistentScene() const { return _persistentScene.get(); }
  Scene* CreateScene(std::string name);
  // Destroys the scene's nodes now and forgets the scene.
  void UnloadSceneNow(Scene* scene);
  // Moves a root node (or the root of its tree) into the scene that survives every scene change.
  void DontDestroyOnLoad(Node* node);

  // --- destruction ---
  // Destroys at the end of this frame, or when delay seconds of scaled time have passed.
  void Destroy(Object* object, float delay = 0.0f);
  void DestroyImmediate(Object* object);
  // Runs at the end of each frame.
  void FlushDestroyed(double now);

  // --- life cycle, driven by the frame loop ---
  void RunPendingStarts();
  void RunUpdates();
  void RunLateUpdates();
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  // Walks every live component of every scene, the persistent one included. The walk reuses its
  // lists, so a broadcast such as a focus change allocates nothing once they have grown.
  void ForEachComponent(const std::function<void(Component*)>& fn);

  RoutineScheduler& Routines() { return *_routines; }

  // Called by Node and Component when activation changes.
  void OnComponentActivated(Component* c);
  void OnComponentDeactivated(Component* c);

 private:
  struct UpdateBucket {
    int order = 0;
    std::vector<Component*> items;
    size_t holes = 0;
  };
  struct PendingDestroy {
    Ref<Object> target;
    double dueTime;
  };

  void AddToUpdates(Component* c);
  void RemoveFromUpdates(Component* c);
  void Compact(UpdateBucket& bucket);
  void DestroyNodeNow(Node* node);
  void DestroyComponentNow(Component* c);
  void RunBuckets(bool late);

  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _persistentScene;
  Scene* _activeScene = nullptr;
  std::vector<UpdateBucket> _buckets;
  std::vector<Component*> _pendingStart;
  size_t _pendingStartHoles = 0;
  std::vector<PendingDestroy> _destroyQueue;
  std::vector<PendingDestroy> _destroyScratch;
  std::deque<std::vector<Component*>> _componentScratch;  // DestroyNodeNow's, one per nesting level
  size_t _destroyDepth = 0;
  std::vector<Component*> _walkComponents;  // ForEachComponent's lists, kept for the next walk
  std::vector<Ref<Component>> _walkRefs;
  bool _walking = false;
  std::unique_ptr<RoutineScheduler> _routines;
  int _iterating = 0;
  double _now = 0.0;
};

// Shorthands in the engine's usual spelling.
inline void Destroy(Object* object, float delay = 0.0f) { World::Instance().Destroy(object, delay); }
inline void DestroyImmediate(Object* object) { World::Instance().DestroyImmediate(object); }
inline void DontDestroyOnLoad(Node* node) { World::Instance().DontDestroyOnLoad(node); }

}  // namespace Platform
