#pragma once
// A sphere around center (node space). A non-uniform scale uses its largest axis for the radius.
#include "platform/physics/Collider.h"

namespace Platform {

class SphereCollider final : public Collider {
 public:
  std::string_view TypeName() const override { return "SphereCollider"; }
  void ReadFields(FieldReader& fields) override;

  const glm::vec3& Center() const { return _center; }
  void SetCenter(const glm::vec3& center);
  float Radius() const { return _radius; }
  void SetRadius(float radius);

 protected:
  void BuildWorldShape(ColliderShape& shape) const override;

 private:
  glm::vec3 _center{0.0f};
  float _radius = 0.5f;
};

}  // namespace Platform
