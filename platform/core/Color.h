#pragma once
// Colours are linear RGBA floats in 0..1, as materials and images use them.
#include <glm/vec4.hpp>

namespace Platform {
using Color = glm::vec4;
}
