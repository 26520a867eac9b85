#pragma once
// A capsule around center (node space) along one of the node's axes (direction 0 = x, 1 = y, 2 = z).
// height is the whole length, caps included; a height below twice the radius gives a sphere.
#include "platform/physics/Collider.h"

namespace Platform {

class CapsuleCollider final : public Collider {
 public:
  std::string_view TypeName() const override { return "CapsuleCollider"; }
  void ReadFields(FieldReader& fields) override;

  const glm::vec3& Center() const { return _center; }
  void SetCenter(const glm::vec3& center);
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  int Direction() const { return _direction; }
  void SetDirection(int direction);

 protected:
  void BuildWorldShape(ColliderShape& shape) const override;

 private:
  glm::vec3 _center{0.0f};
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace Platform
