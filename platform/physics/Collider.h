#pragma once
// The base of the box, sphere and capsule colliders. A collider without a rigid body on its node or an
// ancestor is static: it stays where its node puts it, and moving the node moves it. A collider under
// a body becomes part of that body's shape, so the parts of a weapon or a figure move as one.
// The node's lossy scale scales the shape.
#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"

namespace Platform {

class Rigidbody;
struct RaycastHit;
struct ColliderProxy;

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);

  // The body this collider moves with: the active body on its node or its nearest ancestor. Asked
  // for every contact of every step, so the answer is kept until the tree changes shape.
  Rigidbody* AttachedRigidbody() const;
  // The world-space box around the shape.
  Bounds GetBounds() const { return WorldShape().bounds; }
  // The point of the collider nearest to position (position itself when inside).
  glm::vec3 ClosestPoint(const glm::vec3& position) const { return WorldShape().ClosestPoint(position); }
  // A ray against this collider alone, whatever its layer or state.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  // The shape as it stands in the world now (recomputed only when the node or the fields changed).
  const ColliderShape& WorldShape() const;

  void ReadFields(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Fills the kind, centre, rotation and scaled dimensions from the node and the fields.
  virtual void BuildWorldShape(ColliderShape& shape) const = 0;
  // Subclasses call this when one of their fields changes.
  void FieldsChanged();
  // Warns about a negative or zero dimension in content and returns a usable one.
  // A negative size read from content: a warning on field key, and its size is used.
  static float CheckedDimension(FieldReader& fields, std::string_view key, const char* what, float value);

 private:
  friend class PhysicsWorld;
  ColliderProxy* _proxy = nullptr;
  bool _isTrigger = false;
  uint32_t _fieldsVersion = 1;
  mutable uint32_t _shapeNodeVersion = 0;
  mutable uint32_t _shapeFieldsVersion = 0;
  mutable ColliderShape _shape;
  mutable Rigidbody* _attachedBody = nullptr;
  mutable uint64_t _attachedBodyEpoch = 0;  // Node::StructureEpoch() when _attachedBody was found
};

}  // namespace Platform
