#pragma once
// The straight, even descent both kinds of parachute make from where they start to where they land.
#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Project::ParachuteDescent {

// Seconds the descent takes at speed (units per second, above 0).
inline float Duration(const glm::vec3& start, const glm::vec3& end, float speed) {
  return glm::length(end - start) / speed;
}

// Counts the timer down by dt and returns where the parachute is then; a descent of no length is
// there at once.
inline glm::vec3 Step(const glm::vec3& start, const glm::vec3& end, float duration, float& timer, float dt) {
  timer = std::max(0.0f, timer - dt);
  const float t = duration > 0.0f ? std::clamp((duration - timer) / duration, 0.0f, 1.0f) : 1.0f;
  return start + (end - start) * t;
}

}  // namespace Project::ParachuteDescent
