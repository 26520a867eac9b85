/*
 * Copies a mesh's vertices and indices into GL buffers the first time it is asked for and hands
 * the same copy back afterwards. Get looks the mesh up by id and, on a miss, records the vertex
 * layout in a vertex array, leaving the per-instance pointers to the drawing code. Entries hold
 * their mesh weakly, which is how Collect finds the copies that have outlived it. Creating and
 * freeing both need the GL context current.
 */
#include "platform/render/gl/GlMeshCache.h"

#include "platform/render/gl/GlHeaders.h"

#include <cstddef>

#include "platform/render/gl/SceneShaders.h"

namespace Platform::Gl {

// A hit is returned without comparing contents, so changes made to a mesh after its first upload
// do not reach the GPU copy. The reference survives later insertions, since unordered_map does not
// move its elements, but not a Collect or Destroy that removes the entry.
const MeshCache::GpuMesh& MeshCache::Get(const MeshPtr& mesh) {
  auto it = _meshes.find(mesh->Id());
  if (it != _meshes.end()) return it->second;

  GpuMesh m;
  m.owner = mesh;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
  const auto& vertices = mesh->Vertices();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Mesh::Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  using namespace SceneShaders;
  const GLsizei stride = sizeof(Mesh::Vertex);
  auto attribute = [&](GLuint location, GLint size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attribute(POSITION, 3, offsetof(Mesh::Vertex, position));
  attribute(NORMAL, 3, offsetof(Mesh::Vertex, normal));
  attribute(OutlineNormal, 3, offsetof(Mesh::Vertex, outlineNormal));
  attribute(VertexColor, 4, offsetof(Mesh::Vertex, color));
  attribute(PART, 1, offsetof(Mesh::Vertex, part));
  // The instance stream's pointers are set per draw (they move with each batch's first instance);
  // here they only get switched on and stepped once per instance.
  for (GLuint loc = MODEL; loc <= InstanceParams; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }

  glGenBuffers(1, &m.indexBuffer);
  // The vertex array records this binding, so it has to be made while m.vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
  const auto& indices = mesh->Indices();
  m.indexCount = static_cast<int>(indices.size());
  // With 65535 vertices the highest index is 65534, which fits 16 bits; one vertex more switches
  // to 32-bit indices. Draws must pass the matching indexType.
  if (vertices.size() <= 0xffff) {
    // Most meshes are small: half the index bandwidth.
    std::vector<uint16_t> shorts(indices.begin(), indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * sizeof(uint16_t)), shorts.data(),
                 GL_STATIC_DRAW);
    m.indexType = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    m.indexType = GL_UNSIGNED_INT;
  }
  // Unbound first, so later element buffer bindings are not recorded in this mesh's vertex array.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return _meshes.emplace(mesh->Id(), std::move(m)).first->second;
}

void MeshCache::Collect() {
  for (auto it = _meshes.begin(); it != _meshes.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      it = _meshes.erase(it);
    } else {
      ++it;
    }
  }
}

void MeshCache::Destroy() {
  for (auto& [id, m] : _meshes) Free(m);
  _meshes.clear();
}

void MeshCache::Free(GpuMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vertexBuffer) glDeleteBuffers(1, &m.vertexBuffer);
  if (m.indexBuffer) glDeleteBuffers(1, &m.indexBuffer);
  m = GpuMesh{};
}

}  // namespace Platform::Gl
