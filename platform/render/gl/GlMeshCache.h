#pragma once
// The GPU copies of meshes: one vertex buffer, index buffer and vertex array per mesh, made the
// first time the mesh is drawn and freed once nobody holds the mesh any more.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"

namespace Platform::Gl {

class MeshCache {
 public:
  struct GpuMesh {
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
    unsigned indexType = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
    int indexCount = 0;
    std::weak_ptr<const Mesh> owner;
  };

  // The mesh's GPU copy, uploading it on first use.
  const GpuMesh& Get(const MeshPtr& mesh);
  // Frees the copies of meshes that are gone. Cheap; called once in a while.
  void Collect();
  void Destroy();
  size_t Size() const { return _meshes.size(); }

 private:
  static void Free(GpuMesh& m);
  std::unordered_map<uint32_t, GpuMesh> _meshes;
};

}  // namespace Platform::Gl
