/*
 * Turns loose lists of positions, normals, colours and indices into a finished mesh that renderers
 * can share. Create checks the lists first, because the later steps index into them unchecked; it
 * then fills in missing normals, takes an id, copies the vertices and gives them outline normals
 * in a second pass. CreateParted runs the same path and adds part numbers at the end. Refused
 * input gives nullptr and uses up no id.
 */
#include "platform/render/Mesh.h"

#include <fmt/format.h>

#include <atomic>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <unordered_map>

namespace Platform {
namespace {

// Starts at 1, since 0 is what an id holds before it is given. Atomic, so meshes made on two
// threads at once get different ids.
std::atomic<uint32_t> g_nextMeshId{1};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::vec4& v) { return Finite(glm::vec3(v)) && std::isfinite(v.w); }

// A zero vector, such as the normal sum of a triangle without area, has no direction, and dividing
// by its length would give NaN.
glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  const float len = glm::length(v);
  return len > 1e-12f ? v / len : fallback;
}

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// The empty check comes first, so n - 1 in the index message cannot wrap. With 4 vertices, index 3
// passes and index 4 is refused.
bool Validate(const Mesh::Data& d, std::string* error) {
  const size_t n = d.positions.size();
  if (n == 0) return Fail(error, "the mesh has no vertices");
  if (n > Mesh::MAX_VERTICES)
    return Fail(error, fmt::format("{} vertices is more than the {} a mesh may have", n, Mesh::MAX_VERTICES));
  if (d.indices.empty()) return Fail(error, "the mesh has no triangles");
  if (d.indices.size() % 3 != 0)
    return Fail(error, fmt::format("{} indices do not make whole triangles", d.indices.size()));
  if (d.indices.size() > Mesh::MAX_INDICES)
    return Fail(error,
                fmt::format("{} indices is more than the {} a mesh may have", d.indices.size(), Mesh::MAX_INDICES));
  if (!d.normals.empty() && d.normals.size() != n)
    return Fail(error, fmt::format("{} normals for {} vertices", d.normals.size(), n));
  if (!d.colors.empty() && d.colors.size() != n)
    return Fail(error, fmt::format("{} colours for {} vertices", d.colors.size(), n));
  for (size_t i = 0; i < d.indices.size(); ++i)
    if (d.indices[i] >= n)
      return Fail(error, fmt::format("index {} is {}, past the last vertex {}", i, d.indices[i], n - 1));
  for (size_t i = 0; i < n; ++i)
    if (!Finite(d.positions[i])) return Fail(error, fmt::format("vertex {} is not a finite position", i));
  for (size_t i = 0; i < d.normals.size(); ++i)
    if (!Finite(d.normals[i])) return Fail(error, fmt::format("normal {} is not finite", i));
  for (size_t i = 0; i < d.colors.size(); ++i)
    if (!Finite(d.colors[i])) return Fail(error, fmt::format("colour {} is not finite", i));
  return true;
}

// Face normals summed per vertex (weighted by area, since the cross product's length is twice it).
std::vector<glm::vec3> DeriveNormals(const Mesh::Data& d) {
  std::vector<glm::vec3> normals(d.positions.size(), glm::vec3(0.0f));
  for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
    const uint32_t a = d.indices[t], b = d.indices[t + 1], c = d.indices[t + 2];
    // Legs of 1 and 1 at a right angle give a length of 1, legs of 2 and 2 give 4, so the larger
    // face pulls a shared normal four times as hard. Create normalizes the sums.
    const glm::vec3 face = glm::cross(d.positions[b] - d.positions[a], d.positions[c] - d.positions[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  return normals;
}

struct PositionKey {
  int64_t x, y, z;
  bool operator==(const PositionKey&) const = default;
};
// Two places with the same hash cost only time, since the map still compares the full keys.
struct PositionKeyHash {
  size_t operator()(const PositionKey& k) const {
    // Unsigned, so that the far-out corners of a broken model wrap instead of overflowing.
    auto u = [](int64_t v) { return static_cast<uint64_t>(v); };
    return static_cast<size_t>(u(k.x) * 73856093u ^ u(k.y) * 19349663u ^ u(k.z) * 83492791u);
  }
};

}  // namespace

std::shared_ptr<Mesh> Mesh::Create(std::string name, Data data, std::string* error) {
  if (!Validate(data, error)) return nullptr;
  if (data.normals.empty()) data.normals = DeriveNormals(data);

  auto mesh = std::shared_ptr<Mesh>(new Mesh());
  mesh->_name = std::move(name);
  mesh->_id = g_nextMeshId.fetch_add(1);
  const size_t n = data.positions.size();
  mesh->_vertices.resize(n);

  // Welding by place: positions closer than a hundred-thousandth of a unit are one corner.
  std::unordered_map<PositionKey, glm::vec3, PositionKeyHash> welded;
  welded.reserve(n);
  // 0.5 becomes 50000, and 0.500001 rounds to the same number, so the two share a key.
  auto keyOf = [](const glm::vec3& p) {
    return PositionKey{static_cast<int64_t>(std::llround(p.x * 1e5)), static_cast<int64_t>(std::llround(p.y * 1e5)),
                       static_cast<int64_t>(std::llround(p.z * 1e5))};
  };
  // Starts from the first vertex, not from zero, or the box of a mesh away from the origin would
  // stretch to reach it.
  glm::vec3 lo = data.positions[0], hi = data.positions[0];
  for (size_t i = 0; i < n; ++i) {
    Vertex& v = mesh->_vertices[i];
    v.position = data.positions[i];
    v.normal = SafeNormalize(data.normals[i], glm::vec3(0.0f, 1.0f, 0.0f));
    v.color = data.colors.empty() ? glm::vec4(1.0f) : data.colors[i];
    welded[keyOf(v.position)] += v.normal;
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  // Needs its own pass, as a sum is complete only after the last vertex. At a box corner (1,0,0),
  // (0,1,0) and (0,0,1) add up to (1,1,1), about 0.577 per axis once normalized. Where normals
  // cancel out, the vertex keeps its own.
  for (Vertex& v : mesh->_vertices) v.outlineNormal = SafeNormalize(welded[keyOf(v.position)], v.normal);
  mesh->_indices = std::move(data.indices);
  mesh->_bounds = Bounds::FromMinMax(lo, hi);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateParted(std::string name, Data data, const std::vector<uint8_t>& parts,
                                         std::string* error) {
  // Compared before Create, because data is moved away there. Create keeps the vertices' order, so
  // parts[i] belongs to vertex i.
  if (parts.size() != data.positions.size()) {
    Fail(error, fmt::format("{} part indices for {} vertices", parts.size(), data.positions.size()));
    return nullptr;
  }
  auto mesh = Create(std::move(name), std::move(data), error);
  if (mesh)
    for (size_t i = 0; i < parts.size(); ++i) mesh->_vertices[i].part = static_cast<float>(parts[i]);
  return mesh;
}

}  // namespace Platform
