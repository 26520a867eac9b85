/*
 * Converts points to a radius and two angles and back, with y as the polar axis.
 */
#include "vorn/util/MathUtility.h"

#include <algorithm>
#include <cmath>

namespace Vorn {

glm::vec3 MathUtility::PolarCoordToRectangularCoord(float r, float theta, float phi) {
  const float sinTheta = std::sin(theta);
  return {r * sinTheta * std::cos(phi), r * std::cos(theta), r * sinTheta * std::sin(phi)};
}

bool MathUtility::RectangularCoordToPolarCoord(const glm::vec3& p, float& r, float& theta, float& phi) {
  r = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  // Rounding can push the ratios a hair past 1, where acos gives NaN.
  theta = r == 0.0f ? 0.0f : std::acos(std::clamp(p.y / r, -1.0f, 1.0f));
  if (p.x == 0.0f && p.z == 0.0f) {
    phi = 0.0f;
    return false;
  }
  // acos only covers 0 to pi, so the sign of z picks the half: (0, 0, -1) gives phi = -pi / 2.
  const float sign = p.z < 0.0f ? -1.0f : 1.0f;
  phi = sign * std::acos(std::clamp(p.x / std::sqrt(p.x * p.x + p.z * p.z), -1.0f, 1.0f));
  // Tiny non-zero coordinates can square to 0, so r may still be 0 here.
  return r != 0.0f;
}

}  // namespace Vorn
