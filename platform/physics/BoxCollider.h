#pragma once
// A box of the given size around center, both in the node's own space.
#include "platform/physics/Collider.h"

namespace Platform {

class BoxCollider final : public Collider {
 public:
  std::string_view TypeName() const override { return "BoxCollider"; }
  void ReadFields(FieldReader& fields) override;

  const glm::vec3& Center() const { return _center; }
  void SetCenter(const glm::vec3& center);
  const glm::vec3& Size() const { return _size; }
  void SetSize(const glm::vec3& size);

 protected:
  void BuildWorldShape(ColliderShape& shape) const override;

 private:
  glm::vec3 _center{0.0f};
  glm::vec3 _size{1.0f};
};

}  // namespace Platform
