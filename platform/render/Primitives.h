#pragma once
// The built-in shapes every figure, weapon and stage prop is made of. Sizes follow the usual engine
// primitives so authored scales mean the same: a unit box, a sphere of diameter 1, a capsule and a
// cylinder 2 tall and 1 wide along y, a cone 1 tall on a base of diameter 1, a 10 x 10 plane facing
// up and a unit quad facing -z (towards a camera that looks along +z). Each is built once per process
// and shared, low-poly on purpose: the look is faceted and a battle draws hundreds of them.
#include <optional>
#include <string_view>

#include "platform/render/Mesh.h"

namespace Platform {

enum class PrimitiveType : int { Box = 0, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

namespace Primitives {

// Round shapes: segments around, rings from pole to pole (even, so a capsule splits at its
// equator). Each round primitive carries coarser versions of itself (Mesh::LowDetail) for when it is
// small on screen: a limb twenty metres away looks the same with a third of the triangles, and a
// battle draws hundreds of limbs.
struct Detail {
  int segments;
  int rings;
};
// Segments stay a multiple of four, so every level reaches exactly as far along x and z.
constexpr Detail DETAIL_LEVELS[] = {{12, 8}, {8, 6}, {8, 4}};

MeshPtr Get(PrimitiveType type);
// "box", "sphere", "capsule", "cylinder", "cone", "plane", "quad" (case-sensitive).
std::optional<PrimitiveType> FromName(std::string_view name);
std::string_view Name(PrimitiveType type);

}  // namespace Primitives
}  // namespace Platform
