/*
 * Ties a collider to the physics world and answers queries about it. Enabling registers it and
 * disabling unregisters it; while a proxy is set, changes are passed on to the world. The world
 * shape and the attached body are cached and recomputed when a version or epoch number has moved
 * on.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/templates/FieldReader.h"

namespace Platform {

Collider::~Collider() {
  if (_proxy)
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Unregister(this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Register(this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Unregister(this);
}

void Collider::ReadFields(FieldReader& fields) { fields.Read("isTrigger", _isTrigger); }

// Without a proxy the world has nothing to update, so only the flag changes.
void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  if (!_proxy) return;
  PhysicsWorld::Instance()->MarkStructureDirty();
  PhysicsWorld::Instance()->ColliderChanged(*_proxy);
}

// The version goes up even without a proxy, because WorldShape compares it and would otherwise
// return the old shape.
void Collider::FieldsChanged() {
  ++_fieldsVersion;
  if (_proxy) PhysicsWorld::Instance()->ColliderChanged(*_proxy);
}

Rigidbody* Collider::AttachedRigidbody() const {
  const uint64_t epoch = Node::StructureEpoch();
  if (_attachedBodyEpoch == epoch) return _attachedBody;
  _attachedBody = nullptr;
  // An inactive body does not end the walk, so a collider can belong to a body further up. Finding
  // none is cached too.
  for (const Node* n = GetNode(); n && !_attachedBody; n = n->Parent())
    if (Rigidbody* rb = n->GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled()) _attachedBody = rb;
  _attachedBodyEpoch = epoch;
  return _attachedBody;
}

const ColliderShape& Collider::WorldShape() const {
  const uint32_t version = GetNode()->TransformVersion();
  if (version != _shapeNodeVersion || _fieldsVersion != _shapeFieldsVersion) {
    BuildWorldShape(_shape);
    _shape.UpdateBounds();
    _shapeNodeVersion = version;
    _shapeFieldsVersion = _fieldsVersion;
  }
  return _shape;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  float distance = 0.0f;
  glm::vec3 normal;
  // On a miss hit is left untouched.
  if (!WorldShape().Raycast(ray.origin, ray.direction, maxDistance, distance, normal)) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.rigidbody = AttachedRigidbody();
  hit.point = ray.GetPoint(distance);
  hit.normal = normal;
  hit.distance = distance;
  return true;
}

// A value of -2 warns and gives 2; zero passes through unchanged.
float Collider::CheckedDimension(FieldReader& fields, std::string_view key, const char* what, float value) {
  if (value >= 0.0f) return value;
  fields.Warning(key, fmt::format("{} is negative ({}); its size is used", what, value));
  return std::fabs(value);
}

}  // namespace Platform
