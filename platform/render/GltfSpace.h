#pragma once
// Between glTF's space and ours. glTF is right-handed with +y up and the front facing +z; our world
// is left-handed with the same up and front, so mirroring x maps one onto the other (a character's
// right hand stays its right hand). A mirror also turns each triangle's winding, and rotations
// about y and z the other way. The same functions go both ways: each is its own inverse.
//
// glTF's colours are linear light; ours are what the screen shows (the shaders write them as they
// are), so colours pass through the sRGB curve.
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"

namespace Platform::GltfSpace {

inline glm::vec3 Mirror(const glm::vec3& v) { return {-v.x, v.y, v.z}; }
inline glm::quat Mirror(const glm::quat& q) { return {q.w, q.x, -q.y, -q.z}; }

inline float LinearToScreen(float c) {
  if (!(c > 0.0f)) return 0.0f;
  if (c >= 1.0f) return 1.0f;
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}
inline float ScreenToLinear(float c) {
  if (!(c > 0.0f)) return 0.0f;
  if (c >= 1.0f) return 1.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
// Alpha is coverage, not light: it passes unchanged.
inline Color LinearToScreen(const Color& c) {
  return {LinearToScreen(c.r), LinearToScreen(c.g), LinearToScreen(c.b), c.a};
}
inline Color ScreenToLinear(const Color& c) {
  return {ScreenToLinear(c.r), ScreenToLinear(c.g), ScreenToLinear(c.b), c.a};
}

}  // namespace Platform::GltfSpace
