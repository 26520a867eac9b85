/*
 * Drives components through their lives and owns the scenes they sit in. An activated component
 * first waits in a pending list; RunPendingStarts moves it into a bucket chosen by execution
 * order, and the update passes walk the buckets from the lowest order up. These lists hold raw
 * pointers, so a component leaves them before it is freed, its slot set to null so that running
 * index loops keep their place. Destroy only queues, and FlushDestroyed later frees what is due.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/device/Log.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace Platform {
namespace {
World* g_world = nullptr;

template <class Fn>
void Guarded(Component* c, const char* what, Fn&& fn) {
  // One broken behaviour must not take the whole game down with it.
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Errorf("{} of a component on '{}' failed: {}", what,
                c->GetNode() ? c->GetNode()->PathName() : std::string("?"), e.what());
  }
}
}  // namespace

World::World() : _routines(std::make_unique<RoutineScheduler>()) {
  g_world = this;
  _persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
}

World::~World() {
  _routines->Clear();
  // Tear down without callbacks into half-destroyed scenes: destructors only.
  _buckets.clear();
  _pendingStart.clear();
  // The scheduler and g_world outlast the scenes, so destructors run from here can still reach
  // both.
  _scenes.clear();
  _persistentScene.reset();
  _routines.reset();
  if (g_world == this) g_world = nullptr;
}

World& World::Instance() { return *g_world; }
bool World::Exists() { return g_world != nullptr; }

// --- scenes ---

void World::SetActiveScene(Scene* scene) { _activeScene = scene; }

Scene* World::GetSceneByName(std::string_view name) const {
  for (const auto& s : _scenes)
    if (s->Name() == name && !s->_unloading) return s.get();
  return nullptr;
}

Scene* World::CreateScene(std::string name) {
  _scenes.push_back(std::make_unique<Scene>(std::move(name)));
  Scene* s = _scenes.back().get();
  if (!_activeScene) _activeScene = s;
  return s;
}

void World::UnloadSceneNow(Scene* scene) {
  if (!scene || scene == _persistentScene.get()) return;
  // The loop below ends only because DestroyNodeNow takes each root out of _roots.
  scene->_unloading = true;
  while (!scene->_roots.empty()) DestroyNodeNow(scene->_roots.back().get());
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& p) { return p.get() == scene; });
  if (it != _scenes.end()) _scenes.erase(it);
  if (_activeScene == scene) _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
}

void World::DontDestroyOnLoad(Node* node) {
  if (!node) return;
  Node* root = node->Root();
  if (root->_scene == _persistentScene.get()) return;
  if (!root->_scene) return;
  std::unique_ptr<Node> owned = root->DetachFromParent();
  _persistentScene->_roots.push_back(std::move(owned));
  root->SetSceneRecursive(_persistentScene.get());
}

// --- destruction ---

void World::Destroy(Object* object, float delay) {
  if (!object) return;
  if (delay <= 0.0f) object->_destroyRequested = true;
  _destroyQueue.push_back({Ref<Object>(object), Time::TimeSinceStart() + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* n = dynamic_cast<Node*>(object))
    DestroyNodeNow(n);
  else if (auto* c = dynamic_cast<Component*>(object))
    DestroyComponentNow(c);
}

void World::FlushDestroyed(double now) {
  _now = now;
  if (_destroyQueue.empty()) return;
  _destroyScratch.clear();
  // The last entry fills the freed slot, so i stays put to test it next. With now at 3, due times
  // 1, 5, 2 yield 1, then 2, and leave 5. The queue's order is not kept.
  for (size_t i = 0; i < _destroyQueue.size();) {
    if (_destroyQueue[i].dueTime <= now + 1e-6) {
      _destroyScratch.push_back(_destroyQueue[i]);
      _destroyQueue[i] = _destroyQueue.back();
      _destroyQueue.pop_back();
    } else {
      ++i;
    }
  }
  // Callbacks may call Destroy here: that appends to _destroyQueue, not to this list, and waits
  // for the next flush. An object already gone gives a null Get and is skipped.
  for (auto& d : _destroyScratch)
    if (Object* o = d.target.Get()) DestroyImmediate(o);
  _destroyScratch.clear();
}

void World::DestroyNodeNow(Node* node) {
  Ref<Node> alive(node);
  // Switch the subtree off first (OnDisable, routines end), then OnDestroy, then free it.
  if (node->_activeInHierarchy) {
    node->_activeSelf = false;
    node->RefreshActivation();
    if (!alive) return;
  }
  // OnDestroy may destroy other nodes now: each nesting level has its own list, kept for reuse, so
  // taking a weapon or an effect away allocates nothing once the lists have grown.
  if (_destroyDepth == _componentScratch.size()) _componentScratch.emplace_back();
  // This reference must outlive nested calls that add lists; a deque keeps references valid when
  // it grows at the end, a vector would not.
  std::vector<Component*>& all = _componentScratch[_destroyDepth];
  all.clear();
  node->GetComponentsInChildren(all, true);
  ++_destroyDepth;
  struct Leave {
    size_t& depth;
    ~Leave() { --depth; }
  } leave{_destroyDepth};
  for (size_t i = 0; i < all.size(); ++i) {
    Component* c = all[i];
    Ref<Component> rc(c);
    _routines->StopAll(c);
    if (!c->_destroyed) {
      // Set before the callback, so destroying the same component again from OnDestroy does not
      // run it twice.
      c->_destroyed = true;
      Node::TouchStructure();
      if (c->_awoken) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    if (rc) RemoveFromUpdates(c);
  }
  if (!alive) return;
  // A node with a parent or a scene has an owner holding it in a unique_ptr; that ownership is
  // taken back first, or the node would be freed twice.
  if (node->_parent || node->_scene) {
    std::unique_ptr<Node> owned = node->DetachFromParent();
    owned.reset();
  } else {
    delete node;  // a detached tree nobody owned any more
  }
}

void World::DestroyComponentNow(Component* c) {
  if (c->_destroyed) return;
  if (c->_onEnableCalled) {
    c->_onEnableCalled = false;
    OnComponentDeactivated(c);
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
  }
  _routines->StopAll(c);
  c->_destroyed = true;
  Node::TouchStructure();
  if (c->_awoken) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
  // Does nothing if c is on no list, but catches a callback that put it back: a pointer left
  // behind would dangle after the erase below.
  RemoveFromUpdates(c);
  Node* n = c->_node;
  if (!n) return;
  auto it = std::find_if(n->_components.begin(), n->_components.end(), [c](const auto& p) { return p.get() == c; });
  if (it != n->_components.end()) n->_components.erase(it);
}

// --- updates ---

void World::OnComponentActivated(Component* c) {
  // The first activation waits for Start; once _started is set, enabling again goes straight to
  // the buckets. A negative index means not queued, so activating twice adds one entry.
  if (!c->_started) {
    if (c->_pendingStartIndex < 0) {
      c->_pendingStartIndex = static_cast<int>(_pendingStart.size());
      _pendingStart.push_back(c);
    }
  } else {
    AddToUpdates(c);
  }
}

void World::OnComponentDeactivated(Component* c) { RemoveFromUpdates(c); }

void World::AddToUpdates(Component* c) {
  if (c->_updateBucket >= 0) return;
  const int order = c->ExecutionOrder();
  // Buckets stay sorted by order. With orders -10, 0 and 100, a component of order 50 gets a new
  // bucket at index 2, and the items of 100 change from 2 to 3.
  auto it = std::lower_bound(_buckets.begin(), _buckets.end(), order,
                             [](const UpdateBucket& b, int o) { return b.order < o; });
  if (it == _buckets.end() || it->order != order) {
    it = _buckets.insert(it, UpdateBucket{order, {}, 0});
    // Bucket indices after the insert moved by one.
    for (size_t b = 0; b < _buckets.size(); ++b)
      for (Component* item : _buckets[b].items)
        if (item) item->_updateBucket = static_cast<int>(b);
  }
  UpdateBucket& bucket = *it;
  c->_updateBucket = static_cast<int>(it - _buckets.begin());
  c->_updateIndex = static_cast<int>(bucket.items.size());
  bucket.items.push_back(c);
}

void World::RemoveFromUpdates(Component* c) {
  if (c->_pendingStartIndex >= 0) {
    _pendingStart[c->_pendingStartIndex] = nullptr;
    ++_pendingStartHoles;
    c->_pendingStartIndex = -1;
  }
  if (c->_updateBucket < 0) return;
  UpdateBucket& b = _buckets[c->_updateBucket];
  b.items[c->_updateIndex] = nullptr;
  ++b.holes;
  c->_updateBucket = c->_updateIndex = -1;
}

void World::Compact(UpdateBucket& bucket) {
  if (bucket.holes == 0) return;
  // Closes the gaps in place and keeps the order: [A, null, C] becomes [A, C], with C's index
  // going from 2 to 1.
  size_t w = 0;
  for (size_t r = 0; r < bucket.items.size(); ++r) {
    if (Component* c = bucket.items[r]) {
      c->_updateIndex = static_cast<int>(w);
      bucket.items[w++] = c;
    }
  }
  bucket.items.resize(w);
  bucket.holes = 0;
}

void World::RunPendingStarts() {
  ++_iterating;
  // The size is read afresh on each pass, so a component that a Start activates gets its own Start
  // in this same loop.
  for (size_t i = 0; i < _pendingStart.size(); ++i) {
    Component* c = _pendingStart[i];
    if (!c) continue;
    _pendingStart[i] = nullptr;
    c->_pendingStartIndex = -1;
    c->_started = true;
    if (!c->IsActiveAndEnabled()) continue;
    // Added before Start runs, so a Start that disables its component takes it out again; c is not
    // touched afterwards, as Start may free it.
    AddToUpdates(c);
    Guarded(c, "Start", [&] { c->Start(); });
  }
  _pendingStart.clear();
  _pendingStartHoles = 0;
  --_iterating;
}

void World::RunBuckets(bool late) {
  ++_iterating;
  // Indexed afresh at each access, since AddToUpdates may insert a bucket and move the storage.
  for (size_t b = 0; b < _buckets.size(); ++b) {
    // Index loops: updates may enable (append) or disable (leave a hole) other components.
    for (size_t i = 0; i < _buckets[b].items.size(); ++i) {
      Component* c = _buckets[b].items[i];
      if (!c) continue;
      if (late)
        Guarded(c, "LateUpdate", [&] { c->LateUpdate(); });
      else
        Guarded(c, "Update", [&] { c->Update(); });
    }
  }
  --_iterating;
  // Closing holes shifts items, so it waits until no outer loop still counts on its index.
  if (_iterating == 0)
    for (auto& bucket : _buckets) Compact(bucket);
}

void World::RunUpdates() { RunBuckets(false); }
void World::RunLateUpdates() { RunBuckets(true); }

void World::ForEachComponent(const std::function<void(Component*)>& fn) {
  // A walk started from inside a walk gets lists of its own.
  std::vector<Component*> nestedComponents;
  std::vector<Ref<Component>> nestedRefs;
  const bool nested = _walking;
  std::vector<Component*>& all = nested ? nestedComponents : _walkComponents;
  std::vector<Ref<Component>>& refs = nested ? nestedRefs : _walkRefs;
  all.clear();
  auto walk = [&](Scene* s) {
    for (auto& r : s->_roots) r->GetComponentsInChildren(all, true);
  };
  walk(_persistentScene.get());
  for (auto& s : _scenes) walk(s.get());
  // Held as references: a component destroyed by an earlier one's callback is skipped.
  refs.assign(all.begin(), all.end());
  _walking = true;
  for (size_t i = 0; i < refs.size(); ++i)
    if (Component* c = refs[i].Get()) fn(c);
  _walking = nested;
  if (!nested) refs.clear();
}

void World::BroadcastApplicationPause(bool paused) {
  // Activity is checked at the call, not when the list is made, so a component disabled by an
  // earlier callback is left out.
  ForEachComponent([&](Component* c) {
    if (c->IsActiveAndEnabled()) Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  });
}

void World::BroadcastApplicationFocus(bool focused) {
  ForEachComponent([&](Component* c) {
    if (c->IsActiveAndEnabled()) Guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
  });
}

}  // namespace Platform
