/*
 * Turns the contacts of a simulation step into enter, stay and exit callbacks. BeginStep empties
 * the raw list, CollectManifolds and AddSweptTouch fill it, EndStep merges it into one pair per
 * two colliders and compares these with the previous step's, and Dispatch delivers the result. The
 * events point into _previous and _current, so neither list may change between EndStep and the
 * swap that ends Dispatch. Each pair remembers per side whether a beginning was delivered, which
 * keeps exits matched to enters.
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

// A stand-alone object names its collider directly. For a body, the contact's child index selects
// the shape in the compound, whose user pointer is the collider's proxy; an index outside the
// compound gives null and the caller drops the contact.
ColliderProxy* Resolve(const ObjectInfo& info, int childIndex) {
  if (info.collider) return info.collider;
  if (!info.body) return nullptr;
  const btCompoundShape& compound = *info.body->compound;
  if (childIndex < 0 || childIndex >= compound.getNumChildShapes()) return nullptr;
  return static_cast<ColliderProxy*>(compound.getChildShape(childIndex)->getUserPointer());
}

glm::vec3 VelocityOf(const ColliderProxy& p) { return p.owner ? p.owner->preStepVelocity : glm::vec3(0.0f); }

template <class Fn>
void Guarded(Component* c, const char* what, Fn&& fn) {
  // A standard exception is logged here so that the remaining receivers still get their callbacks.
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Errorf("{} of a component on '{}' failed: {}", what, c->GetNode() ? c->GetNode()->PathName() : "?", e.what());
  }
}

}  // namespace

void ContactTracker::BeginStep() { _raw.clear(); }

void ContactTracker::CollectManifolds(btDispatcher& dispatcher) {
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const auto* info0 = static_cast<const ObjectInfo*>(m->getBody0()->getUserPointer());
    const auto* info1 = static_cast<const ObjectInfo*>(m->getBody1()->getUserPointer());
    if (!info0 || !info1) continue;
    const bool trigger = info0->trigger || info1->trigger;
    // Triggers need a real touch, while solid pairs may be up to CONTACT_OFFSET apart.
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

// The pair is recorded as a trigger touch with velocities only; no point, normal or impulse is
// supplied.
void ContactTracker::AddSweptTouch(const ColliderProxy& a, const ColliderProxy& b) {
  RawContact raw;
  raw.velocityA = VelocityOf(a);
  raw.velocityB = VelocityOf(b);
  AddRaw(a.collider, b.collider, true, raw);
}

void ContactTracker::AddRaw(Collider* a, Collider* b, bool trigger, RawContact raw) {
  uint32_t idA = static_cast<uint32_t>(a->GetInstanceID());
  uint32_t idB = static_cast<uint32_t>(b->GetInstanceID());
  // The lower id becomes a, so a pair has the same key whichever way round it was reported. Ids 7
  // and 3 are swapped and the key holds 3 in its upper half and 7 in its lower. Velocities and
  // normal must turn with the colliders.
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
  _raw.push_back(raw);
}

void ContactTracker::EndStep() {
  // Sorting puts the contacts of a pair next to each other for merging, and gives _current the key
  // order that the comparison with _previous relies on.
  std::sort(_raw.begin(), _raw.end(), [](const RawContact& x, const RawContact& y) { return x.key < y.key; });
  _current.clear();
  for (const RawContact& r : _raw) {
    if (_current.empty() || _current.back().key != r.key) {
      Pair p;
      p.key = r.key;
      p.a = r.a;
      p.b = r.b;
      p.trigger = r.trigger;
      p.velocityA = r.velocityA;
      p.velocityB = r.velocityB;
      _current.push_back(p);
    }
    Pair& p = _current.back();
    if (!r.hasPoint) continue;
    // Points past MAX_CONTACTS are dropped, but their impulse still counts: ten contacts give
    // eight points and the sum of ten impulses.
    if (p.count < Collision::MAX_CONTACTS) p.points[static_cast<size_t>(p.count++)] = {r.point, r.normal, r.separation};
    p.impulseOnA += r.normal * r.impulse;
  }

  // Events are made only once _current is complete, because a later push_back could move the pairs
  // they point to.
  _events.clear();
  size_t i = 0, j = 0;
  // Both lists are walked together in key order. Previous keys 2 and 5 against current keys 5 and
  // 9 give an exit for 2, a stay for 5 and an enter for 9.
  while (i < _previous.size() || j < _current.size()) {
    if (j == _current.size() || (i < _previous.size() && _previous[i].key < _current[j].key)) {
      _events.push_back({Phase::Exit, &_previous[i++]});
    } else if (i == _previous.size() || _current[j].key < _previous[i].key) {
      _events.push_back({Phase::Enter, &_current[j++]});
    } else {
      Pair& before = _previous[i++];
      Pair& now = _current[j++];
      // Trigger and solid contacts have separate callbacks, so a changed flag ends the old kind
      // and begins the new one, without carrying the heard flags over.
      if (before.trigger != now.trigger) {
        _events.push_back({Phase::Exit, &before});
        _events.push_back({Phase::Enter, &now});
      } else {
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
  // The swap comes after delivery so that the heard flags set by Deliver are kept for the next
  // step.
  std::swap(_previous, _current);
}

void ContactTracker::CollectReceivers(Collider* c) {
  _receivers.clear();
  Node* node = c->GetNode();
  for (size_t k = 0; k < node->ComponentCount(); ++k) _receivers.emplace_back(node->GetComponentAt(k));
  // The body's node is added only when it differs from the collider's, or its components would be
  // called twice.
  if (Rigidbody* rb = c->AttachedRigidbody(); rb && rb->GetNode() != node) {
    Node* bodyNode = rb->GetNode();
    for (size_t k = 0; k < bodyNode->ComponentCount(); ++k) _receivers.emplace_back(bodyNode->GetComponentAt(k));
  }
}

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
    // A side skipped earlier, for instance while a collider was switched off, gets an enter first
    // even though the pair is already at stay.
    if (!heard) phase = Phase::Enter;
    heard = true;
  }
  CollectReceivers(self);

  if (pair.trigger) {
    for (const Ref<Component>& r : _receivers) {
      Component* c = r.Get();
      if (!c || !c->IsActiveAndEnabled()) continue;
      // Looked up again for each receiver, since an earlier callback may have destroyed the other
      // collider.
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
  // Impulse and normals are stored as side a feels them, so side b gets them negated: (0, 5, 0) on
  // a is (0, -5, 0) on b.
  const float sign = sideA ? 1.0f : -1.0f;
  collision.relativeVelocity = sideA ? pair.velocityA - pair.velocityB : pair.velocityB - pair.velocityA;
  collision.impulse = pair.impulseOnA * sign;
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
