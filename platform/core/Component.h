#pragma once
// A behaviour attached to a node. The life-cycle calls follow the usual engine order: Awake once when
// the node first becomes active, OnEnable/OnDisable as the component or its node switch on and off,
// Start before the first Update, then Update and LateUpdate each frame, OnDestroy last.
#include <memory>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Platform {

class Node;
class Collider;
struct Collision;
class FieldReader;
class ComponentRecipe;
class CloneContext;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  Node* GetNode() const { return _node; }

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Components with a lower order update before those with a higher one (default 0). Read once when
  // the component starts updating.
  virtual int ExecutionOrder() const { return 0; }

  // The type name under which templates create this component ("" for types not in the registry).
  virtual std::string_view TypeName() const { return {}; }

  // Reads the authored fields of a template. References to other nodes and components of the same
  // template are requested here and filled in once the whole tree exists.
  virtual void ReadFields(FieldReader& fields);

  // How a copy of this component is made when its node is cloned (NodeClone.h); templates set it.
  // Without one the component is left out of copies.
  const std::shared_ptr<const ComponentRecipe>& Recipe() const { return _recipe; }
  void SetRecipe(std::shared_ptr<const ComponentRecipe> recipe) { _recipe = std::move(recipe); }
  // Called on a fresh copy (configured by the recipe, references settled, not yet awake): takes over
  // what the original changed at run time. Nothing by default.
  virtual void CopyStateFrom(const Component& original, const CloneContext& context) {
    (void)original;
    (void)context;
  }
  bool IsDestroyed() const { return _destroyed; }

  // Frame routines owned by this component: they end when it is destroyed or its node deactivates.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Life cycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics contacts on this node's colliders or on colliders of the body this node carries.
  virtual void OnTriggerEnter(Collider* other) { (void)other; }
  virtual void OnTriggerStay(Collider* other) { (void)other; }
  virtual void OnTriggerExit(Collider* other) { (void)other; }
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
  virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

  // The application went to the background (true) or came back (false); focus lost or gained.
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }

 private:
  friend class Node;
  friend class World;
  Node* _node = nullptr;
  std::shared_ptr<const ComponentRecipe> _recipe;
  bool _enabled = true;
  bool _awoken = false;
  bool _onEnableCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _started = false;
  bool _destroyed = false;  // OnDestroy ran
  int _updateBucket = -1;   // index in the world's update lists, -1 when not updating
  int _updateIndex = -1;
  int _pendingStartIndex = -1;
};

}  // namespace Platform
