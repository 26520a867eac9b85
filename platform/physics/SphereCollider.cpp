/*
 * Reads and stores a sphere's centre and radius, reports each change through FieldsChanged, and
 * builds the world-space shape from them and the node's transform.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"

namespace Platform {

void SphereCollider::ReadFields(FieldReader& fields) {
  Collider::ReadFields(fields);
  fields.Read("center", _center);
  fields.Read("radius", _radius);
  _radius = CheckedDimension(fields, "radius", "radius", _radius);
  FieldsChanged();
}

void SphereCollider::SetCenter(const glm::vec3& center) {
  _center = center;
  FieldsChanged();
}

void SphereCollider::SetRadius(float radius) {
  // A negative radius is mirrored, not clamped to zero.
  _radius = std::fabs(radius);
  FieldsChanged();
}

void SphereCollider::BuildWorldShape(ColliderShape& shape) const {
  const Node* node = GetNode();
  const glm::vec3 scale = glm::abs(node->LossyScale());
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = node->TransformPoint(_center);
  shape.rotation = node->Rotation();
  // Scale (1, -3, 2) with radius 0.5 gives 1.5; the absolute values taken above let the mirrored
  // axis count by its size.
  shape.radius = _radius * std::max({scale.x, scale.y, scale.z});
}

}  // namespace Platform
