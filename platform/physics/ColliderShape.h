#pragma once
// A collider's primitive as it stands in the world right now: a box, a sphere or a capsule with its
// world centre and rotation, already scaled. The simulation and every query use this one description,
// so what a ray cast hits is exactly what bodies bump into.
//
// The tests here are exact (slabs, quadratics, closest points), not iterative: a catch ray either
// touches a weapon's collider or it does not, whatever the frame rate.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Bounds.h"

namespace Platform {

struct ColliderShape {
  enum class Kind : unsigned char { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};  // world
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 halfExtents{0.5f};  // box
  float radius = 0.5f;          // sphere and capsule
  float halfSegment = 0.0f;     // capsule: half the distance between the centres of its caps
  int axis = 1;                 // capsule: 0 = x, 1 = y, 2 = z of its own frame
  Bounds bounds;                // world AABB, filled by UpdateBounds()

  void UpdateBounds();
  float Volume() const;
  // The smallest half-thickness: how far the shape may move in one step before it could skip
  // past something as thin as itself.
  float MinHalfThickness() const;
  // The capsule's inner segment in world space.
  void Segment(glm::vec3& a, glm::vec3& b) const;

  bool Contains(const glm::vec3& p) const;
  // The point of the shape nearest to p (p itself when inside).
  glm::vec3 ClosestPoint(const glm::vec3& p) const;
  bool OverlapsSphere(const glm::vec3& c, float r) const;

  // A ray (unit direction) that starts outside the shape: the entry distance and surface normal.
  // A ray that starts inside reports nothing, so a probe from within a trigger sees what lies beyond.
  bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
               glm::vec3& normal) const;
  // A sphere of radius r swept along dir: how far its centre travels before it touches, the touching
  // point and the normal there. A sphere that overlaps the shape at the start touches at distance 0.
  bool SphereCast(const glm::vec3& origin, float r, const glm::vec3& dir, float maxDistance, float& distance,
                  glm::vec3& point, glm::vec3& normal) const;
};

}  // namespace Platform
