#pragma once
// The six planes of what a camera sees, for skipping renderers that are off screen.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/physics/Bounds.h"

namespace Platform {

class Frustum {
 public:
  Frustum() = default;
  // From a GL view-projection matrix (clip space -w..w on every axis).
  static Frustum FromViewProjection(const glm::mat4& viewProjection);
  // False only when the box is wholly outside one plane (a box near a corner may pass: that is the
  // cheap test's usual slack, and it only costs a draw that clips away).
  bool Intersects(const Bounds& b) const;

 private:
  std::array<glm::vec4, 6> _planes{};  // xyz inward normal, w offset
};

}  // namespace Platform
