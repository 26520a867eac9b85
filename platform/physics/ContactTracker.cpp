/*
 * Turns the contacts of one physics step into enter, stay and exit callbacks. BeginStep empties
 * the current set, CollectManifolds and AddSweptTouch fill it through AddRaw, EndStep compares it
 * with the previous step's set, and Dispatch delivers the resulting events and makes the current
 * set the previous one. The steps must run in that order. Each pair of colliders has one record,
 * which also remembers for either side whether it has been told that the contact began.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <exception>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/physics/BulletProxies.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {
namespace {

// Solid colliders closer than this count as touching, so a body at rest does not flicker between
// enter and exit while the solver settles it.
constexpr float CONTACT_OFFSET = 0.01f;

// A stand-alone object names its collider directly; for a body the child index picks the shape in
// its compound. An index out of range gives null, and the caller drops that contact.
ColliderProxy* Resolve(const ObjectInfo& info, int childIndex) {
  if (info.collider) return info.collider;
  if (!info.body) return nullptr;
  const btCompoundShape& compound = *info.body->compound;
  if (childIndex < 0 || childIndex >= compound.getNumChildShapes()) return nullptr;
  return static_cast<ColliderProxy*>(compound.getChildShape(childIndex)->getUserPointer());
}

// A collider without an owning body counts as standing still.
glm::vec3 VelocityOf(const ColliderProxy& p) { return p.owner ? p.owner->preStepVelocity : glm::vec3(0.0f); }

// A callback that throws is logged here, so the remaining receivers still get theirs.
template <class Fn>
void Guarded(Component* c, const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Errorf("{} of a component on '{}' failed: {}", what, c->GetNode() ? c->GetNode()->PathName() : "?", e.what());
  }
}

}  // namespace

// Must be a power of two: slots are found by masking with size - 1, and doubling keeps that valid.
constexpr size_t FIRST_SLOTS = 256;

void ContactTracker::BeginStep() {
  _current.clear();
  if (_slots.empty()) _slots.resize(FIRST_SLOTS);
  // A slot counts as occupied only while its stamp equals _stamp, so raising the stamp empties the
  // whole table without touching it. Zero is never a live stamp.
  if (++_stamp == 0) {  // the stamps wrapped: forget every old one
    for (Slot& s : _slots) s.stamp = 0;
    _stamp = 1;
  }
}

// Finds the pair by linear probing or adds it. The velocities come from the pair's first contact
// of the step; later ones leave them alone.
ContactTracker::Pair& ContactTracker::PairFor(const RawContact& raw) {
  // Kept at most half full, so a probe ends soon; growing re-enters this step's pairs.
  if (2 * (_current.size() + 1) > _slots.size()) {
    // With 256 slots and 128 pairs held, 2 * 129 = 258 exceeds 256, so the next contact doubles
    // the table to 512.
    _slots.assign(_slots.size() * 2, Slot{});
    for (size_t i = 0; i < _current.size(); ++i) {
      // Must match the slot computation of the lookup below, or pairs entered here would not be
      // found again.
      size_t at = static_cast<size_t>(_current[i].key * 0x9E3779B97F4A7C15ull) & (_slots.size() - 1);
      while (_slots[at].stamp == _stamp) at = (at + 1) & (_slots.size() - 1);
      _slots[at] = {_current[i].key, _stamp, static_cast<uint32_t>(i)};
    }
  }
  size_t at = static_cast<size_t>(raw.key * 0x9E3779B97F4A7C15ull) & (_slots.size() - 1);
  // A slot with an older stamp ends the search: the key is not in this step's table.
  while (_slots[at].stamp == _stamp) {
    if (_slots[at].key == raw.key) return _current[_slots[at].index];
    at = (at + 1) & (_slots.size() - 1);
  }
  _slots[at] = {raw.key, _stamp, static_cast<uint32_t>(_current.size())};
  Pair& p = _current.emplace_back();
  p.key = raw.key;
  p.a = raw.a;
  p.b = raw.b;
  p.trigger = raw.trigger;
  p.velocityA = raw.velocityA;
  p.velocityB = raw.velocityB;
  return p;
}

void ContactTracker::CollectManifolds(btDispatcher& dispatcher) {
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const auto* info0 = static_cast<const ObjectInfo*>(m->getBody0()->getUserPointer());
    const auto* info1 = static_cast<const ObjectInfo*>(m->getBody1()->getUserPointer());
    if (!info0 || !info1) continue;
    const bool trigger = info0->trigger || info1->trigger;
    // A trigger needs real contact or overlap, while solid colliders may still be up to
    // CONTACT_OFFSET apart.
    const float threshold = trigger ? 0.0f : CONTACT_OFFSET;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > threshold) continue;
      ColliderProxy* pa = Resolve(*info0, pt.m_index0);
      ColliderProxy* pb = Resolve(*info1, pt.m_index1);
      if (!pa || !pb || pa == pb) continue;
      // A body's pair was admitted for any of its layers; each collider still answers for its own.
      if (!Settings().LayersCollide(LayerBit(pa->layer), LayerBit(pb->layer))) continue;
      RawContact raw;
      raw.hasPoint = true;
      raw.point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
      raw.normal = ToGlm(pt.m_normalWorldOnB);  // from B towards A
      raw.separation = pt.getDistance();
      raw.impulse = pt.getAppliedImpulse();
      raw.velocityA = VelocityOf(*pa);
      raw.velocityB = VelocityOf(*pb);
      AddRaw(pa->collider, pb->collider, trigger, raw);
    }
    // Nothing pushes a trigger's partner back out, so Bullet's persistent points would only drift
    // deeper as the two pass through each other. Triggers start every step from a fresh test.
    if (trigger) m->clearManifold();
  }
}

// Records a touch found by sweeping, which has no contact point. It is entered as a trigger pair,
// and if the pair is already known its record stays as it was.
void ContactTracker::AddSweptTouch(const ColliderProxy& a, const ColliderProxy& b) {
  RawContact raw;
  raw.velocityA = VelocityOf(a);
  raw.velocityB = VelocityOf(b);
  AddRaw(a.collider, b.collider, true, raw);
}

void ContactTracker::AddRaw(Collider* a, Collider* b, bool trigger, RawContact raw) {
  uint32_t idA = static_cast<uint32_t>(a->GetInstanceID());
  uint32_t idB = static_cast<uint32_t>(b->GetInstanceID());
  // The lower id always becomes a, so a pair has the same key whichever order Bullet reports it
  // in. Ids 7 and 3 are stored as a = 3, b = 7 with key (3 << 32) | 7. Everything that depends on
  // the side has to be swapped along with them.
  if (idA > idB) {
    std::swap(a, b);
    std::swap(idA, idB);
    std::swap(raw.velocityA, raw.velocityB);
    raw.normal = -raw.normal;  // the impulse along it is then the one on the new a
  }
  raw.key = (static_cast<uint64_t>(idA) << 32) | idB;
  raw.a = a;
  raw.b = b;
  raw.trigger = trigger;
  Pair& p = PairFor(raw);
  if (!raw.hasPoint) return;
  if (p.count < Collision::MAX_CONTACTS)
    p.points[static_cast<size_t>(p.count++)] = {raw.point, raw.normal, raw.separation};
  // Summed for every point, including those beyond MAX_CONTACTS whose details are not kept.
  p.impulseOnA += raw.normal * raw.impulse;
}

void ContactTracker::EndStep() {
  // The records stay where they were made (events point at them); their order is sorted instead.
  _currentOrder.resize(_current.size());
  for (size_t k = 0; k < _currentOrder.size(); ++k) _currentOrder[k] = static_cast<uint32_t>(k);
  std::sort(_currentOrder.begin(), _currentOrder.end(),
            [this](uint32_t x, uint32_t y) { return _current[x].key < _current[y].key; });
  const auto previous = [this](size_t k) -> Pair& { return _previous[_previousOrder[k]]; };
  const auto current = [this](size_t k) -> Pair& { return _current[_currentOrder[k]]; };

  _events.clear();
  size_t i = 0, j = 0;
  // Merges two lists sorted by key. With previous keys 3 and 5 and current keys 5 and 8, the
  // events are exit 3, stay 5 and enter 8. Keys must be unique within each list, which PairFor
  // ensures.
  while (i < _previous.size() || j < _current.size()) {
    if (j == _current.size() || (i < _previous.size() && previous(i).key < current(j).key)) {
      _events.push_back({Phase::Exit, &previous(i++)});
    } else if (i == _previous.size() || current(j).key < previous(i).key) {
      _events.push_back({Phase::Enter, &current(j++)});
    } else {
      Pair& before = previous(i++);
      Pair& now = current(j++);
      // Trigger and solid contacts use different callbacks, so a pair that switched leaves through
      // the old kind and enters through the new one.
      if (before.trigger != now.trigger) {
        _events.push_back({Phase::Exit, &before});
        _events.push_back({Phase::Enter, &now});
      } else {
        // Records are made anew each step, so what each side has heard must be carried over or
        // every stay would be delivered as an enter.
        now.heardA = before.heardA;
        now.heardB = before.heardB;
        _events.push_back({Phase::Stay, &now});
      }
    }
  }
}

void ContactTracker::Dispatch() {
  for (const Event& e : _events) {
    Deliver(e.phase, *e.pair, true);
    Deliver(e.phase, *e.pair, false);
  }
  _events.clear();
  // This step's pairs, with the heard flags Deliver has just updated, become what the next EndStep
  // compares against. The order moves with them because it indexes those records.
  std::swap(_previous, _current);
  std::swap(_previousOrder, _currentOrder);
}

// Gathers the components on the collider's node and, if it is a different node, on its body's.
// They are held as Refs because a callback may destroy some of them before their turn.
void ContactTracker::CollectReceivers(Collider* c) {
  _receivers.clear();
  Node* node = c->GetNode();
  for (size_t k = 0; k < node->ComponentCount(); ++k) _receivers.emplace_back(node->GetComponentAt(k));
  if (Rigidbody* rb = c->AttachedRigidbody(); rb && rb->GetNode() != node) {
    Node* bodyNode = rb->GetNode();
    for (size_t k = 0; k < bodyNode->ComponentCount(); ++k) _receivers.emplace_back(bodyNode->GetComponentAt(k));
  }
}

// Tells one side of the pair. An exit goes out even if the other collider is gone or switched off,
// so a side that heard the beginning also hears the end as long as its own collider exists.
void ContactTracker::Deliver(Phase phase, Pair& pair, bool sideA) {
  Ref<Collider>& selfRef = sideA ? pair.a : pair.b;
  Ref<Collider>& otherRef = sideA ? pair.b : pair.a;
  bool& heard = sideA ? pair.heardA : pair.heardB;
  Collider* self = selfRef.Get();
  if (!self) return;
  if (phase == Phase::Exit) {
    if (!heard) return;  // never told it began
    heard = false;
  } else {
    Collider* other = otherRef.Get();
    // An earlier callback of this step may have switched one of them off.
    if (!other || !self->IsActiveAndEnabled() || !other->IsActiveAndEnabled()) return;
    // A side that missed the enter, say because a collider was switched off by an earlier
    // callback, gets its enter on a later stay.
    if (!heard) phase = Phase::Enter;
    heard = true;
  }
  CollectReceivers(self);

  if (pair.trigger) {
    for (const Ref<Component>& r : _receivers) {
      Component* c = r.Get();
      if (!c || !c->IsActiveAndEnabled()) continue;
      // Looked up again for each receiver, since the previous callback may have destroyed the
      // other collider.
      Collider* other = otherRef.Get();
      switch (phase) {
        case Phase::Enter: Guarded(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); }); break;
        case Phase::Stay: Guarded(c, "OnTriggerStay", [&] { c->OnTriggerStay(other); }); break;
        case Phase::Exit: Guarded(c, "OnTriggerExit", [&] { c->OnTriggerExit(other); }); break;
      }
    }
    return;
  }

  Collision collision;
  Collider* other = otherRef.Get();
  collision.collider = other;
  collision.thisCollider = self;
  collision.rigidbody = other ? other->AttachedRigidbody() : nullptr;
  const float sign = sideA ? 1.0f : -1.0f;
  // With a moving at 3 and b at -1 along x, side a receives 4 and side b receives -4. The impulse
  // and the normals are likewise stored for a and negated for b.
  collision.relativeVelocity = sideA ? pair.velocityA - pair.velocityB : pair.velocityB - pair.velocityA;
  collision.impulse = pair.impulseOnA * sign;
  // An exit carries no points, but its velocity and impulse are still those of the last step in
  // which the pair touched.
  if (phase != Phase::Exit) {
    collision.contactCount = pair.count;
    for (int k = 0; k < pair.count; ++k) {
      ContactPoint cp = pair.points[static_cast<size_t>(k)];
      cp.normal *= sign;
      collision.contacts[static_cast<size_t>(k)] = cp;
    }
  }
  for (const Ref<Component>& r : _receivers) {
    Component* c = r.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    switch (phase) {
      case Phase::Enter: Guarded(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); }); break;
      case Phase::Stay: Guarded(c, "OnCollisionStay", [&] { c->OnCollisionStay(collision); }); break;
      case Phase::Exit: Guarded(c, "OnCollisionExit", [&] { c->OnCollisionExit(collision); }); break;
    }
  }
}

}  // namespace Platform
