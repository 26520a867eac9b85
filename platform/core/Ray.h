#pragma once
// A ray in world space: what cameras make from screen points and what physics casts.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Platform {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // kept normalised

  Ray() = default;
  Ray(const glm::vec3& o, const glm::vec3& d) : origin(o) {
    const float len = glm::length(d);
    direction = len > 0.0f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
  }
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Platform
