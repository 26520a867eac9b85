#pragma once
// The camera a particle batch is drawn for: sprites face it, and the batch lands in its viewport.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Platform {

struct ParticleView {
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraRight{1, 0, 0};
  glm::vec3 cameraUp{0, 1, 0};
  glm::ivec4 viewport{0, 0, 1, 1};  // pixels: x, y, width, height
  // Off for particles drawn over the interface: the scene's depth must not hide them.
  bool depthTest = true;
};

}  // namespace Platform
