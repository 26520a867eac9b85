#pragma once
// Where new particles start and which way they fly. The shape's axis is the system node's local +y
// (up), so a cone or a hemisphere sprays upwards unless the node is turned; a circle lies in the
// local xy plane, which faces a camera looking along +z.
#include <cstdint>
#include <glm/vec3.hpp>

namespace Platform {

class ParticleRandom;

struct ParticleShape {
  enum class Type : int32_t { Point = 0, Sphere = 1, Hemisphere = 2, Cone = 3, Circle = 4 };

  Type type = Type::Cone;
  float radius = 1.0f;
  float angle = 25.0f;              // cone half-angle, degrees
  bool emitFromShell = false;       // sphere, hemisphere, circle: on the surface instead of inside
  float randomizeDirection = 0.0f;  // 0: the shape's own direction, 1: any direction

  // A start position and a unit direction in the system's local space.
  void Sample(ParticleRandom& random, glm::vec3& position, glm::vec3& direction) const;
};

}  // namespace Platform
