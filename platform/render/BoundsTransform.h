#pragma once
// Renderers and colliders report the same kind of box (Platform::Bounds, shared with physics); this
// carries one through a transform, as a mesh's own box becomes its box in the world.
#include <glm/mat4x4.hpp>

#include "platform/physics/Bounds.h"

namespace Platform {

// The box that holds b after the transform (rotation, scale and shear included).
Bounds TransformBounds(const Bounds& b, const glm::mat4& m);

}  // namespace Platform
