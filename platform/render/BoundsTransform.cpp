#include "platform/render/BoundsTransform.h"

#include <glm/common.hpp>

namespace Platform {

Bounds TransformBounds(const Bounds& b, const glm::mat4& m) {
  // The extent along each world axis is the sum of the absolute projections of the box's own axes,
  // which is exact for any affine matrix and needs no eight-corner loop.
  Bounds out;
  out.center = glm::vec3(m * glm::vec4(b.center, 1.0f));
  for (int row = 0; row < 3; ++row)
    out.extents[row] =
        glm::abs(m[0][row]) * b.extents.x + glm::abs(m[1][row]) * b.extents.y + glm::abs(m[2][row]) * b.extents.z;
  return out;
}

}  // namespace Platform
