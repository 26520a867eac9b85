#include "platform/render/Frustum.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace Platform {

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
  // Rows of the matrix: each clip inequality -w <= x, y, z <= w is a plane in world space.
  const glm::mat4 t = glm::transpose(m);
  Frustum f;
  f._planes[0] = t[3] + t[0];
  f._planes[1] = t[3] - t[0];
  f._planes[2] = t[3] + t[1];
  f._planes[3] = t[3] - t[1];
  f._planes[4] = t[3] + t[2];
  f._planes[5] = t[3] - t[2];
  for (auto& p : f._planes) {
    const float len = glm::length(glm::vec3(p));
    if (len > 0.0f) p /= len;
  }
  return f;
}

bool Frustum::Intersects(const Bounds& b) const {
  for (const auto& p : _planes) {
    const glm::vec3 n(p);
    const float reach = glm::dot(b.extents, glm::abs(n));
    if (glm::dot(n, b.center) + p.w < -reach) return false;
  }
  return true;
}

}  // namespace Platform
