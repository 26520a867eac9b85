#pragma once
// Forwards the contacts of one node to whoever set it up, so a weapon or an obstacle can hear the
// contacts of a child collider without a component class of its own for every part.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Vorn {

class CollisionListener : public Platform::Component {
 public:
  using TriggerCallback = std::function<void(CollisionListener* listener, Platform::Collider* other)>;
  using CollisionCallback = std::function<void(CollisionListener* listener, const Platform::Collision& collision)>;

  // The six callbacks handed to AttachToObject; one Param may set up any number of listeners.
  class Param {
   public:
    TriggerCallback triggerEnterCallback;
    TriggerCallback triggerExitCallback;
    TriggerCallback triggerStayCallback;
    CollisionCallback collisionEnterCallback;
    CollisionCallback collisionExitCallback;
    CollisionCallback collisionStayCallback;
  };

  static constexpr std::string_view TYPE_NAME = "CollisionListener";
  std::string_view TypeName() const override { return TYPE_NAME; }

  // Adds a new listener to node with a copy of param's callbacks (none when param is null).
  // Returns null, and adds nothing, when node is null.
  static CollisionListener* AttachToObject(Platform::Node* node, const Param* param);
  static CollisionListener* AttachToObject(Platform::Node* node, const Param& param) {
    return AttachToObject(node, &param);
  }

  const TriggerCallback& TriggerEnterCallback() const { return _triggerEnter.callback; }
  const TriggerCallback& TriggerExitCallback() const { return _triggerExit.callback; }
  const TriggerCallback& TriggerStayCallback() const { return _triggerStay.callback; }
  const CollisionCallback& CollisionEnterCallback() const { return _collisionEnter.callback; }
  const CollisionCallback& CollisionExitCallback() const { return _collisionExit.callback; }
  const CollisionCallback& CollisionStayCallback() const { return _collisionStay.callback; }
  void SetTriggerEnterCallback(TriggerCallback callback) { _triggerEnter.Set(std::move(callback)); }
  void SetTriggerExitCallback(TriggerCallback callback) { _triggerExit.Set(std::move(callback)); }
  void SetTriggerStayCallback(TriggerCallback callback) { _triggerStay.Set(std::move(callback)); }
  void SetCollisionEnterCallback(CollisionCallback callback) { _collisionEnter.Set(std::move(callback)); }
  void SetCollisionExitCallback(CollisionCallback callback) { _collisionExit.Set(std::move(callback)); }
  void SetCollisionStayCallback(CollisionCallback callback) { _collisionStay.Set(std::move(callback)); }

  void OnTriggerEnter(Platform::Collider* other) override { Invoke(_triggerEnter, other); }
  void OnTriggerExit(Platform::Collider* other) override { Invoke(_triggerExit, other); }
  void OnTriggerStay(Platform::Collider* other) override { Invoke(_triggerStay, other); }
  void OnCollisionEnter(const Platform::Collision& collision) override { Invoke(_collisionEnter, collision); }
  void OnCollisionExit(const Platform::Collision& collision) override { Invoke(_collisionExit, collision); }
  void OnCollisionStay(const Platform::Collision& collision) override { Invoke(_collisionStay, collision); }

 private:
  // A callback with a count of how often it was replaced, so that a callback that clears or swaps
  // its own slot while it runs is honoured and never runs on after being destroyed. While a callback
  // runs, its own slot reads as empty.
  template <class Callback>
  struct Slot {
    Callback callback;
    uint32_t version = 0;
    void Set(Callback c) {
      callback = std::move(c);
      ++version;
    }
  };

  template <class Callback, class Arg>
  void Invoke(Slot<Callback>& slot, Arg&& arg) {
    if (!slot.callback) return;
    // Moving a std::function never allocates, which matters for stay events every physics step.
    Callback running = std::move(slot.callback);
    slot.callback = nullptr;
    const uint32_t version = slot.version;
    const Platform::Ref<CollisionListener> self(this);
    running(this, std::forward<Arg>(arg));
    if (!self) return;  // the callback destroyed us on the spot
    if (slot.version == version) slot.callback = std::move(running);
  }

  Slot<TriggerCallback> _triggerEnter;
  Slot<TriggerCallback> _triggerExit;
  Slot<TriggerCallback> _triggerStay;
  Slot<CollisionCallback> _collisionEnter;
  Slot<CollisionCallback> _collisionExit;
  Slot<CollisionCallback> _collisionStay;
};

}  // namespace Vorn
