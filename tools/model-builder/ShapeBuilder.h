#pragma once
// Low-poly shapes made of flat faces: every triangle has corners of its own, with the face's normal
// and one colour, so a part looks faceted in any viewer and each colour becomes one material of the
// written file. A shape is placed in its part's space by a matrix (Place), so one part can hold a
// handle, a blade and a ring.
//
// Sizes are in world units; round shapes take their segment count, since a figure seen from 15
// units away needs six to eight sides, not thirty.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Mesh.h"

namespace ModelBuilder {

// Where a shape sits in its part: moved to position, turned by Euler degrees (the engine's order),
// scaled.
glm::mat4 Place(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                const glm::vec3& scale = glm::vec3(1.0f));

class ShapeBuilder {
 public:
  // A box of size centred on the origin.
  void Box(const glm::vec3& size, const glm::mat4& at, const Platform::Color& color);
  // A cylinder along y from -height/2 to +height/2, bottomRadius below and topRadius above (0 makes a
  // cone, and its cap is left out), with segments sides.
  void Cylinder(float bottomRadius, float topRadius, float height, int segments, const glm::mat4& at,
                const Platform::Color& color);
  // A sphere of radius about the origin: segments around y, rings from pole to pole.
  void Sphere(float radius, int segments, int rings, const glm::mat4& at, const Platform::Color& color);
  // A flat outline in the x-y plane (a simple polygon, either winding, concave allowed) extruded along
  // z from -depth/2 to +depth/2: blades, fletchings, arrowheads.
  void Extrusion(const std::vector<glm::vec2>& outline, float depth, const glm::mat4& at, const Platform::Color& color);

  bool Empty() const { return _data.positions.empty(); }
  size_t VertexCount() const { return _data.positions.size(); }
  const Platform::Mesh::Data& Data() const { return _data; }

 private:
  // One face of three corners in shape space, turned so that its front faces outward.
  void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& outward, const glm::mat4& at,
                const Platform::Color& color);
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& outward,
            const glm::mat4& at, const Platform::Color& color);

  Platform::Mesh::Data _data;
};

}  // namespace ModelBuilder
