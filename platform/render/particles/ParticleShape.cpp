#include "platform/render/particles/ParticleShape.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/MathUtil.h"
#include "platform/render/particles/ParticleRandom.h"

namespace Platform {

void ParticleShape::Sample(ParticleRandom& random, glm::vec3& position, glm::vec3& direction) const {
  const float r = std::fmax(0.0f, radius);
  switch (type) {
    case Type::Point:
      position = glm::vec3(0.0f);
      direction = random.OnUnitSphere();
      break;
    case Type::Sphere:
    case Type::Hemisphere: {
      glm::vec3 d = random.OnUnitSphere();
      if (type == Type::Hemisphere) d.y = std::fabs(d.y);
      // The cube root keeps points uniform through the volume instead of crowding the centre.
      const float dist = emitFromShell ? r : r * std::cbrt(random.Value());
      position = d * dist;
      direction = d;
      break;
    }
    case Type::Cone: {
      const float a = random.Range(0.0f, 2.0f * Math::PI);
      const float u = std::sqrt(random.Value());
      position = glm::vec3(std::cos(a) * u * r, 0.0f, std::sin(a) * u * r);
      // A particle near the rim leans out as far as the cone is wide; one at the centre goes straight
      // up. With no radius the lean is random, so a point cone still fills its angle.
      const float lean = (r > 1e-5f ? u : std::sqrt(random.Value())) * angle * Math::DEG2RAD;
      direction = glm::vec3(std::cos(a) * std::sin(lean), std::cos(lean), std::sin(a) * std::sin(lean));
      break;
    }
    case Type::Circle: {
      const float a = random.Range(0.0f, 2.0f * Math::PI);
      const glm::vec3 d(std::cos(a), std::sin(a), 0.0f);
      position = d * (emitFromShell ? r : r * std::sqrt(random.Value()));
      direction = d;
      break;
    }
  }
  if (randomizeDirection > 0.0f) {
    const glm::vec3 mixed = glm::mix(direction, random.OnUnitSphere(), Math::Clamp01(randomizeDirection));
    const float len = glm::length(mixed);
    direction = len > 1e-5f ? mixed / len : direction;
  }
}

}  // namespace Platform
