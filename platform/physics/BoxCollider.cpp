/*
 * Holds a box in node space, reports each edit through FieldsChanged so the cached world shape
 * goes stale, and scales and places the box when BuildWorldShape is called.
 */
#include "platform/physics/BoxCollider.h"

#include <glm/common.hpp>

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"

namespace Platform {

void BoxCollider::ReadFields(FieldReader& fields) {
  Collider::ReadFields(fields);
  fields.Read("center", _center);
  fields.Read("size", _size);
  _size = {CheckedDimension(fields, "size", "size.x", _size.x), CheckedDimension(fields, "size", "size.y", _size.y),
           CheckedDimension(fields, "size", "size.z", _size.z)};
  FieldsChanged();
}

void BoxCollider::SetCenter(const glm::vec3& center) {
  _center = center;
  FieldsChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
  _size = glm::abs(size);
  FieldsChanged();
}

void BoxCollider::BuildWorldShape(ColliderShape& shape) const {
  const Node* node = GetNode();
  shape.kind = ColliderShape::Kind::Box;
  shape.center = node->TransformPoint(_center);
  shape.rotation = node->Rotation();
  // The scale is made absolute so that a mirrored node still gives positive half extents: size 2
  // at scale -3 gives 3.
  shape.halfExtents = _size * glm::abs(node->LossyScale()) * 0.5f;
}

}  // namespace Platform
