/*
 * Builds, converts and blends rotations as glm quaternions, with degrees at the interface and
 * radians inside. ToEuler undoes Euler by reading the angles out of the matrix of the same
 * product, and degenerate input such as a zero forward or opposite vectors gets a branch of its
 * own.
 */
#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace Platform::Math {

glm::quat Euler(const glm::vec3& d) {
  const glm::quat qx = glm::angleAxis(d.x * DEG2RAD, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(d.y * DEG2RAD, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(d.z * DEG2RAD, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

namespace {
float Wrap360(float a) {
  // fmod keeps the sign, so -90 stays -90 and becomes 270 below. Results just under 360 snap to 0,
  // so rounding noise such as -0.0001 does not read as 359.9999.
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 359.9995f) a = 0.0f;
  return a;
}
}  // namespace

glm::vec3 ToEuler(const glm::quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; the matrix is Ry * Rx * Rz.
  const float m12 = m[2][1];
  float x, y, z;
  // Within about a quarter degree of straight up or down, y and z turn about the same axis and
  // cannot be told apart. The other branch then gives the whole turn to y and sets z to 0.
  if (std::fabs(m12) < 0.99999f) {
    x = std::asin(-m12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = m12 < 0 ? PI / 2 : -PI / 2;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * RAD2DEG), Wrap360(y * RAD2DEG), Wrap360(z * RAD2DEG)};
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  return glm::angleAxis(degrees * DEG2RAD, glm::normalize(axis));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float len = glm::length(forward);
  // Too short to have a direction: no rotation.
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 z = forward / len;
  glm::vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // Looking straight along up: any right vector will do, pick one that is stable.
    x = glm::cross(std::fabs(z.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  const glm::vec3 y = glm::cross(z, x);
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 a = glm::normalize(from), b = glm::normalize(to);
  const float d = glm::dot(a, b);
  if (d > 0.999999f) return glm::quat(1, 0, 0, 0);
  // Opposite vectors have a zero cross product, so half a turn is made about some axis
  // perpendicular to a. The y axis steps in when a lies along x.
  if (d < -0.999999f) {
    glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), a);
    return glm::angleAxis(PI, glm::normalize(axis));
  }
  const glm::vec3 c = glm::cross(a, b);
  // (1 + cos, sin * axis) points the same way as the half-angle quaternion, so normalising is
  // enough. At 90 degrees it is (1, axis), giving w = 0.7071.
  return glm::normalize(glm::quat(1 + d, c.x, c.y, c.z));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping the sign takes the shorter way round.
  glm::quat bb = glm::dot(a, b) < 0 ? -b : b;
  glm::quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
  return glm::normalize(r);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // The absolute value treats q and -q as equal, and the cap keeps a rounded 1.0000001 from making
  // acos return NaN.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * RAD2DEG;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the raw difference is -340, which becomes 20 below.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace Platform::Math
