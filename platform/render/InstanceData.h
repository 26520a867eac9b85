#pragma once
// One renderer's share of an instanced draw, laid out as the GL backend streams it.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace Platform {

struct InstanceData {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 params{0.0f};  // x: outline width, y: emission
};
static_assert(sizeof(InstanceData) == 112, "the GL attribute layout assumes tightly packed floats");

}  // namespace Platform
