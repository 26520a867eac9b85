/*
 * Holds a capsule in node space, brings loaded and scripted values into range, and derives the
 * world radius and inner segment from the node's scale when the shape is built.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"

namespace Platform {

void CapsuleCollider::ReadFields(FieldReader& fields) {
  Collider::ReadFields(fields);
  fields.Read("center", _center);
  fields.Read("radius", _radius);
  fields.Read("height", _height);
  fields.Read("direction", _direction);
  _radius = CheckedDimension(fields, "radius", "radius", _radius);
  _height = CheckedDimension(fields, "height", "height", _height);
  if (_direction < 0 || _direction > 2) {
    fields.Warning("direction", fmt::format("direction {} is not 0, 1 or 2; the y axis is used", _direction));
    _direction = 1;
  }
  FieldsChanged();
}

void CapsuleCollider::SetCenter(const glm::vec3& center) {
  _center = center;
  FieldsChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = std::fabs(radius);
  FieldsChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = std::fabs(height);
  FieldsChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  // Out-of-range input goes to the nearest axis here, so 5 becomes 2, whereas ReadFields falls
  // back to 1.
  _direction = std::clamp(direction, 0, 2);
  FieldsChanged();
}

void CapsuleCollider::BuildWorldShape(ColliderShape& shape) const {
  const Node* node = GetNode();
  const glm::vec3 scale = glm::abs(node->LossyScale());
  const int a = _direction;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.axis = a;
  shape.center = node->TransformPoint(_center);
  shape.rotation = node->Rotation();
  // A capsule has one radius, so the larger scale of the two axes across it wins; for a = 1 those
  // are axes 2 and 0.
  shape.radius = _radius * std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  // The caps count towards the height: height 2 and radius 0.5 at unit scale leave 0.5. The clamp
  // keeps a short capsule's segment from reversing.
  shape.halfSegment = std::max(0.0f, _height * scale[a] * 0.5f - shape.radius);
}

}  // namespace Platform
