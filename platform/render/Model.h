#pragma once
// A model: a tree of named parts, each with a transform relative to its parent and at most one mesh,
// as a .glb file gives it (GlbFile.h). A loaded model is shared and never changes: every figure built
// from it draws the same meshes, so forty enemies of one kind batch like forty boxes.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace Platform {

struct ModelNode {
  std::string name;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  int mesh = -1;              // index into Model::meshes, -1 for a part that only groups or mounts
  std::vector<int> children;  // indices into Model::nodes
};

struct ModelMesh {
  MeshPtr mesh;
  // The file gave normals: the renderer lights with them (split vertices keep a low-poly shape
  // faceted, shared ones round it). Without them the faces are lit flat, as the format asks.
  bool hasNormals = true;
};

struct Model {
  // Every node appears once, under one parent or among the roots.
  std::vector<ModelNode> nodes;
  std::vector<int> roots;
  std::vector<ModelMesh> meshes;

  size_t VertexCount() const {
    size_t n = 0;
    for (const ModelMesh& m : meshes) n += m.mesh ? m.mesh->Vertices().size() : 0;
    return n;
  }
};

using ModelPtr = std::shared_ptr<const Model>;

}  // namespace Platform
