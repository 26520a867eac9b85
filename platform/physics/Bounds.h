/*
 * Stores a box as a center and half its size, so containment and overlap become per-axis
 * comparisons of distance with extents, while growing to take in a point or box goes through the
 * two corners.
 */
#pragma once
// An axis-aligned box in world space, as colliders report their extent.
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace Platform {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size

  Bounds() = default;
  Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) { return Bounds((min + max) * 0.5f, max - min); }

  glm::vec3 Size() const { return extents * 2.0f; }
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }

  bool Contains(const glm::vec3& p) const {
    const glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const Bounds& o) const {
    const glm::vec3 d = glm::abs(o.center - center);
    const glm::vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  glm::vec3 ClosestPoint(const glm::vec3& p) const { return glm::clamp(p, Min(), Max()); }
  // A default box is a point at the origin, so the origin stays inside: adding (4, 0, 0) to it
  // gives center x 2 and extent x 2.
  void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
  void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max())); }
  // amount is added to the whole size, so 2 moves each face out by 1.
  void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
};

}  // namespace Platform
