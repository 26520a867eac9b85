/*
 * Switches a component on and off and hands its routines to the world's scheduler. The flags
 * _awoken and _onEnableCalled keep Awake to a single call and OnEnable and OnDisable in strict
 * alternation.
 */
#include "platform/core/Component.h"

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/routine/RoutineScheduler.h"

namespace Platform {

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  Node::TouchStructure();
  // Off an active node only the flag is recorded; no callback runs here.
  if (!_node || !_node->ActiveInHierarchy() || _destroyed) return;
  World& world = World::Instance();
  if (enabled) {
    if (!_awoken) {
      _awoken = true;
      Awake();
    }
    // Awake may itself have called SetEnabled, so both flags are checked again.
    if (_enabled && !_onEnableCalled) {
      _onEnableCalled = true;
      world.OnComponentActivated(this);
      OnEnable();
    }
  } else if (_onEnableCalled) {
    // Cleared before the callback, so a nested SetEnabled sees the new state.
    _onEnableCalled = false;
    world.OnComponentDeactivated(this);
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const { return _enabled && !_destroyed && _node && _node->ActiveInHierarchy(); }

void Component::ReadFields(FieldReader&) {}

RoutineHandle Component::StartRoutine(Routine routine) {
  // A component that is not live cannot run routines (the engine refuses the same).
  if (!_node || !_node->ActiveInHierarchy() || _destroyed) return {};
  return World::Instance().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
  World::Instance().Routines().Stop(handle);
  handle.Reset();
}

void Component::StopAllRoutines() { World::Instance().Routines().StopAll(this); }

}  // namespace Platform
