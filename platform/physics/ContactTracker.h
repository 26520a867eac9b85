#pragma once
// Turns the touching pairs of each fixed step into Enter, Stay and Exit callbacks.
//
// After a step the touching points are gathered into one record per collider pair (found through a
// small hash table, so the points themselves are never sorted), the records are sorted by the
// instance ids of the two colliders, then compared with the previous step's pairs: new pairs enter, kept pairs stay,
// missing pairs exit (also when a collider was disabled or destroyed meanwhile; a destroyed one is passed as null).
// Callbacks run in that sorted order, after everything was collected, and may destroy nodes or switch colliders freely:
// every target is checked for life before each call.
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

class btDispatcher;

namespace Platform {

class Component;
struct ColliderProxy;

class ContactTracker {
 public:
  void BeginStep();
  void CollectManifolds(btDispatcher& dispatcher);
  // A fast kinematic collider passed through a trigger (or a trigger through a collider) during the step.
  void AddSweptTouch(const ColliderProxy& a, const ColliderProxy& b);
  void EndStep();
  void Dispatch();

 private:
  enum class Phase : unsigned char { Enter, Stay, Exit };

  // One touching point (or a swept touch, without a point) of a pair, on its way to the pair's record.
  struct RawContact {
    uint64_t key = 0;
    Collider* a = nullptr;  // the lower instance id
    Collider* b = nullptr;
    bool trigger = false;
    bool hasPoint = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // towards a
    float separation = 0.0f;
    float impulse = 0.0f;  // on a, along normal
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
  };

  struct Pair {
    uint64_t key = 0;
    Ref<Collider> a, b;
    bool trigger = false;
    bool heardA = false, heardB = false;  // each side's Enter was delivered
    int count = 0;
    std::array<ContactPoint, Collision::MAX_CONTACTS> points{};  // normals towards a
    glm::vec3 impulseOnA{0.0f};
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
  };

  struct Event {
    Phase phase;
    Pair* pair;
  };

  void AddRaw(Collider* a, Collider* b, bool trigger, RawContact raw);
  // The record of raw's pair in _current, made when it is the pair's first point this step.
  Pair& PairFor(const RawContact& raw);
  void Deliver(Phase phase, Pair& pair, bool sideA);
  void CollectReceivers(Collider* c);

  // Open addressing from a pair's key to its index in _current; a slot is used only when its stamp
  // is this step's, so the table is never cleared.
  struct Slot {
    uint64_t key = 0;
    uint32_t stamp = 0;
    uint32_t index = 0;
  };
  std::vector<Slot> _slots;
  uint32_t _stamp = 0;
  std::vector<Pair> _previous;
  std::vector<Pair> _current;
  std::vector<uint32_t> _previousOrder;  // _previous by key
  std::vector<uint32_t> _currentOrder;
  std::vector<Event> _events;
  std::vector<Ref<Component>> _receivers;
};

}  // namespace Platform
