#pragma once
// Polar coordinates in the game's frame: theta from the +y axis, phi in the x-z plane from +x
// towards +z, both in radians.
#include <glm/vec3.hpp>

namespace Vorn {

class MathUtility {
 public:
  static glm::vec3 PolarCoordToRectangularCoord(float r, float theta, float phi);
  // False when phi is undefined (the point is on the y axis, the origin included) or r is 0; the
  // outputs are written either way, with 0 for the undefined angles.
  static bool RectangularCoordToPolarCoord(const glm::vec3& p, float& r, float& theta, float& phi);

  MathUtility() = delete;
};

}  // namespace Vorn
