#pragma once
// Triangle geometry shared by every renderer that shows it. A mesh is immutable once made: renderers
// hold it through a shared pointer, and the GL backend keys its buffers and its batches on the
// mesh's id, so changing the shape means making a new mesh.
//
// Triangles wind clockwise seen from their front: cross(b - a, c - a) points out of the front face,
// as the left-handed world has it.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/Bounds.h"

namespace Platform {

class Mesh {
 public:
  struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // The normal averaged over every vertex at the same place. The outline hull is pushed out along
    // it, so hard edges (a box's corners) stay closed instead of splitting into loose faces.
    glm::vec3 outlineNormal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    // Which part of a merged figure the vertex belongs to (RigMesh.h); 0 for every other mesh.
    float part = 0.0f;
  };

  // What a mesh is made from. Normals and colours may be left empty: normals are then derived from
  // the triangles (smooth where triangles share vertices) and every vertex is white.
  struct Data {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;
  };

  static constexpr size_t MAX_VERTICES = 1u << 20;
  static constexpr size_t MAX_INDICES = 3u << 21;

  // Checks the data and derives what is missing. nullptr with error set when the data cannot be drawn:
  // no vertices, index count not a multiple of three, an index past the vertices, lists of unequal
  // length, a number that is not finite, or more than the limits above.
  static std::shared_ptr<Mesh> Create(std::string name, Data data, std::string* error = nullptr);
  // The same with a part index for every vertex: a figure's parts merged into one mesh (RigMesh.h).
  static std::shared_ptr<Mesh> CreateParted(std::string name, Data data, const std::vector<uint8_t>& parts,
                                            std::string* error = nullptr);

  const std::string& Name() const { return _name; }
  // Unique for the life of the process and never reused.
  uint32_t Id() const { return _id; }
  const std::vector<Vertex>& Vertices() const { return _vertices; }
  const std::vector<uint32_t>& Indices() const { return _indices; }
  size_t TriangleCount() const { return _indices.size() / 3; }
  // In the mesh's own space.
  const Bounds& GetBounds() const { return _bounds; }

  // A coarser version of the same shape, drawn instead when the mesh is small on screen (the round
  // primitives have one); nullptr when there is none. Set once, before the mesh is shared.
  const std::shared_ptr<const Mesh>& LowDetail() const { return _lowDetail; }
  void SetLowDetail(std::shared_ptr<const Mesh> coarser) { _lowDetail = std::move(coarser); }

 private:
  Mesh() = default;
  std::string _name;
  uint32_t _id = 0;
  std::vector<Vertex> _vertices;
  std::vector<uint32_t> _indices;
  Bounds _bounds;
  std::shared_ptr<const Mesh> _lowDetail;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace Platform
