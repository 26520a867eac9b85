// Writing a model as a .glb: one buffer in the binary chunk, one buffer view per accessor, matte
// materials (no metal, full roughness) so the parts look in a modelling program as they do here.
#include <fmt/format.h>
#include "platform/render/TinyGltf.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/render/GlbFile.h"
#include "platform/render/GltfSpace.h"

namespace Platform::Glb {
namespace {

// Returns false so that a check can set the error and leave in one statement.
bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

// The model's own indices must make a tree before anything is written.
bool CheckTree(const Model& model, std::string& error) {
  // One count per node, shared by roots and children, so a second mention from either side is
  // refused. With roots {0}, node 0 holding {1} and node 1 holding {0}, the second visit of node 0
  // fails.
  std::vector<int> seen(model.nodes.size(), 0);
  auto visit = [&](int i) {
    if (i < 0 || static_cast<size_t>(i) >= model.nodes.size())
      return Fail(error, fmt::format("the model names node {}, but has {}", i, model.nodes.size()));
    if (++seen[static_cast<size_t>(i)] > 1) return Fail(error, fmt::format("node {} is in the tree twice", i));
    return true;
  };
  for (int r : model.roots)
    if (!visit(r)) return false;
  for (const ModelNode& n : model.nodes) {
    // A negative mesh number means a node that draws nothing. The size test has to come before the
    // slot is looked into.
    if (n.mesh >= 0 &&
        (static_cast<size_t>(n.mesh) >= model.meshes.size() || !model.meshes[static_cast<size_t>(n.mesh)].mesh))
      return Fail(error, fmt::format("node '{}' names mesh {}, which the model does not have", n.name, n.mesh));
    for (int c : n.children)
      if (!visit(c)) return false;
  }
  return true;
}

// Builds the file from the bottom up: each Add function appends one entry and returns its number,
// which the entry above it stores (view, accessor, primitive, mesh). Finish moves the collected
// bytes out, so it comes last and only once.
class Writer {
 public:
  explicit Writer(const WriteOptions& options) : _options(options) {
    _file.asset.version = "2.0";
    _file.asset.generator = options.generator;
  }

  int AddMesh(const ModelMesh& m);
  int AddNode(const ModelNode& n);
  std::vector<unsigned char> Finish(const std::vector<int>& roots);

 private:
  // Bytes appended to the binary chunk as a view of their own, starting on a 4-byte boundary.
  int AddView(const void* bytes, size_t size, int target) {
    // Rounds up to a multiple of 4: 6 bytes become 8, and 8 stay 8. The offset is taken after this
    // padding, and the length leaves it out.
    _bin.resize((_bin.size() + 3) / 4 * 4, 0);
    tinygltf::BufferView v;
    // Buffer 0 does not exist yet; Finish adds it as the only one once all the bytes are in.
    v.buffer = 0;
    v.byteOffset = _bin.size();
    v.byteLength = size;
    v.target = target;
    const auto* b = static_cast<const unsigned char*>(bytes);
    _bin.insert(_bin.end(), b, b + size);
    _file.bufferViews.push_back(v);
    return static_cast<int>(_file.bufferViews.size() - 1);
  }

  // The elements are written as they lie in memory with no stride given, so each must be exactly N
  // floats: three VEC3 take 36 bytes. With bounds set, values must not be empty, as the first one
  // starts both limits.
  template <int N>
  int AddFloats(const std::vector<glm::vec<N, float>>& values, bool bounds) {
    tinygltf::Accessor a;
    a.bufferView = AddView(values.data(), values.size() * sizeof(values[0]), TINYGLTF_TARGET_ARRAY_BUFFER);
    a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    a.count = values.size();
    a.type = N == 3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC4;
    if (bounds) {  // the format asks for them on positions
      glm::vec<N, float> lo = values[0], hi = values[0];
      for (const auto& v : values) lo = glm::min(lo, v), hi = glm::max(hi, v);
      for (int c = 0; c < N; ++c) {
        a.minValues.push_back(lo[c]);
        a.maxValues.push_back(hi[c]);
      }
    }
    _file.accessors.push_back(a);
    return static_cast<int>(_file.accessors.size() - 1);
  }

  int AddIndices(const std::vector<uint32_t>& indices, size_t vertexCount) {
    tinygltf::Accessor a;
    // 16 bits while every index fits below 65535, which the format keeps for restarting strips.
    if (vertexCount < 65535) {
      // The test is on the count: 65534 vertices have a top index of 65533 and stay narrow, while
      // 65535 vertices go to 32 bits. AddView copies the bytes, so this list may end with the
      // block.
      std::vector<uint16_t> narrow(indices.begin(), indices.end());
      a.bufferView = AddView(narrow.data(), narrow.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
      a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    } else {
      a.bufferView = AddView(indices.data(), indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
      a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    }
    a.count = indices.size();
    a.type = TINYGLTF_TYPE_SCALAR;
    _file.accessors.push_back(a);
    return static_cast<int>(_file.accessors.size() - 1);
  }

  // Looks the colour up by exact equality among those already used, so all meshes of the file
  // share one material per colour.
  int MaterialFor(const Color& screen) {
    for (size_t i = 0; i < _materialColors.size(); ++i)
      if (_materialColors[i] == screen) return static_cast<int>(i);
    tinygltf::Material m;
    m.name = ColorName(screen);
    // The file wants linear light, so 0.5 on screen is written as about 0.214. The name and the
    // lookup keep using the screen colour.
    const Color linear = GltfSpace::ScreenToLinear(screen);
    m.pbrMetallicRoughness.baseColorFactor = {linear.r, linear.g, linear.b, linear.a};
    m.pbrMetallicRoughness.metallicFactor = 0.0;
    m.pbrMetallicRoughness.roughnessFactor = 1.0;
    m.emissiveFactor = {0.0, 0.0, 0.0};
    // Without a blend mode glTF treats a material as opaque and ignores its alpha.
    if (screen.a < 1.0f) m.alphaMode = "BLEND";
    _file.materials.push_back(m);
    _materialColors.push_back(screen);
    return static_cast<int>(_file.materials.size() - 1);
  }

  std::string ColorName(const Color& c) const {
    // Alpha has to match too, and the first palette entry within the tolerance wins.
    for (const NamedColor& n : _options.palette)
      if (glm::all(glm::lessThan(glm::abs(n.color - c), Color(1e-4f)))) return n.name;
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Orange (1, 0.5, 0) gives Color_FF8000, as 127.5 rounds up to 128. Alpha is not in the name,
    // so two materials may share one.
    return fmt::format("Color_{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
  }

  // Triangles of the mesh (by their first corner) as one primitive: its own vertices, mirrored.
  tinygltf::Primitive Primitive(const Mesh& mesh, const std::vector<size_t>& triangles, bool normals, bool colors);

  // Held by reference: the options must outlive the writer.
  const WriteOptions& _options;
  tinygltf::Model _file;
  std::vector<unsigned char> _bin;
  // Entry i is the screen colour of material i in _file, so the two lists must grow together.
  std::vector<Color> _materialColors;
};

// Copies each vertex the first time a triangle uses it, so the primitive carries no vertices of
// other groups. The triangle list must not be empty: the bounds and the material both read its
// first entry.
tinygltf::Primitive Writer::Primitive(const Mesh& mesh, const std::vector<size_t>& triangles, bool normals,
                                      bool colors) {
  const auto& vertices = mesh.Vertices();
  const auto& indices = mesh.Indices();
  // From the mesh's vertex number to the primitive's own; the largest value marks a vertex not
  // taken yet.
  std::vector<uint32_t> local(vertices.size(), std::numeric_limits<uint32_t>::max());
  std::vector<glm::vec3> positions, normalList;
  std::vector<glm::vec4> colorList;
  std::vector<uint32_t> corners;
  corners.reserve(triangles.size() * 3);
  auto take = [&](uint32_t i) {
    if (local[i] == std::numeric_limits<uint32_t>::max()) {
      local[i] = static_cast<uint32_t>(positions.size());
      positions.push_back(GltfSpace::Mirror(vertices[i].position));
      // Normals and colours are gathered whether wanted or not, which keeps all three lists in
      // step; the flags below decide what is written.
      normalList.push_back(GltfSpace::Mirror(vertices[i].normal));
      colorList.push_back(GltfSpace::ScreenToLinear(vertices[i].color));
    }
    return local[i];
  };
  for (size_t t : triangles) {
    // Mirrored, the winding turns: two corners change places.
    const uint32_t a = take(indices[t]), c = take(indices[t + 2]), b = take(indices[t + 1]);
    corners.insert(corners.end(), {a, c, b});
  }
  tinygltf::Primitive p;
  p.mode = TINYGLTF_MODE_TRIANGLES;
  p.attributes["POSITION"] = AddFloats(positions, true);
  if (normals) p.attributes["NORMAL"] = AddFloats(normalList, false);
  // Vertex colours go without a material, whose base colour would multiply them. Otherwise AddMesh
  // has grouped the triangles by colour, and the first corner speaks for all.
  if (colors)
    p.attributes["COLOR_0"] = AddFloats(colorList, false);
  else
    p.material = MaterialFor(vertices[indices[triangles.front()]].color);
  p.indices = AddIndices(corners, positions.size());
  return p;
}

// Dereferences the mesh pointer, so Write has to refuse empty slots before calling this.
int Writer::AddMesh(const ModelMesh& m) {
  const Mesh& mesh = *m.mesh;
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  // Triangles of one colour each go to one primitive per colour; any triangle whose corners differ
  // needs vertex colours, and then the mesh is one primitive of them.
  bool uniform = true;
  std::vector<Color> colors;
  std::vector<std::vector<size_t>> groups;
  // Stops at the first triangle of mixed colours; the groups made so far are then not used.
  for (size_t t = 0; t < idx.size() && uniform; t += 3) {
    const Color c = v[idx[t]].color;
    uniform = v[idx[t + 1]].color == c && v[idx[t + 2]].color == c;
    // A colour not found gives an index equal to the list's size, which opens a new group.
    // Triangles red, blue, red end as groups {0, 6} and {3}.
    const auto group = static_cast<size_t>(std::find(colors.begin(), colors.end(), c) - colors.begin());
    if (group == colors.size()) {
      colors.push_back(c);
      groups.emplace_back();
    }
    groups[group].push_back(t);
  }
  tinygltf::Mesh out;
  out.name = mesh.Name();
  if (uniform) {
    for (const auto& g : groups) out.primitives.push_back(Primitive(mesh, g, m.hasNormals, false));
  } else {
    std::vector<size_t> all;
    for (size_t t = 0; t < idx.size(); t += 3) all.push_back(t);
    out.primitives.push_back(Primitive(mesh, all, m.hasNormals, true));
  }
  _file.meshes.push_back(out);
  return static_cast<int>(_file.meshes.size() - 1);
}

// Mesh and child numbers are copied unchanged, so nodes and meshes must be added in the model's
// order.
int Writer::AddNode(const ModelNode& n) {
  tinygltf::Node out;
  out.name = n.name.empty() ? fmt::format("node_{}", _file.nodes.size()) : n.name;
  out.mesh = n.mesh;
  out.children = n.children;
  const glm::vec3 t = GltfSpace::Mirror(n.position);
  const glm::quat r = GltfSpace::Mirror(n.rotation);
  // Values equal to glTF's defaults are left out; a reader fills them in.
  if (t != glm::vec3(0.0f)) out.translation = {t.x, t.y, t.z};
  if (r != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    // glTF asks for a unit quaternion, stored with w last, while glm's constructor takes w first.
    const glm::quat q = glm::normalize(r);
    out.rotation = {q.x, q.y, q.z, q.w};
  }
  // Scale needs no mirroring: turning x over twice leaves a factor along an axis as it was.
  if (n.scale != glm::vec3(1.0f)) out.scale = {n.scale.x, n.scale.y, n.scale.z};
  _file.nodes.push_back(out);
  return static_cast<int>(_file.nodes.size() - 1);
}

std::vector<unsigned char> Writer::Finish(const std::vector<int>& roots) {
  // The library writes an object with nothing in it as null, which no reader takes: a model of no
  // parts has no scene, and every part has a name.
  if (!roots.empty()) {
    tinygltf::Scene scene;
    scene.nodes = roots;
    _file.scenes.push_back(scene);
    _file.defaultScene = 0;
  }
  // A model without vertex data gets no buffer at all. Otherwise the end is padded like the views,
  // since three 16-bit indices, for instance, leave it 6 bytes past a boundary.
  if (!_bin.empty()) {
    _bin.resize((_bin.size() + 3) / 4 * 4, 0);
    tinygltf::Buffer buffer;
    buffer.data = std::move(_bin);
    _file.buffers.push_back(std::move(buffer));
  }
  std::ostringstream stream;
  tinygltf::TinyGLTF writer;
  // The two flags turn indented JSON off and the binary container on.
  writer.WriteGltfSceneToStream(&_file, stream, false, true);
  const std::string bytes = stream.str();
  return {bytes.begin(), bytes.end()};
}

}  // namespace

std::optional<std::vector<unsigned char>> Write(const Model& model, std::string& error, const WriteOptions& options) {
  if (!CheckTree(model, error)) return std::nullopt;
  Writer writer(options);
  // Mesh and node numbers stay as the model has them.
  for (const ModelMesh& m : model.meshes) {
    // CheckTree looks only at slots that a node names; this catches the rest. Skipping one instead
    // would shift the numbers of the meshes after it.
    if (!m.mesh) {
      error = "the model has an empty mesh slot";
      return std::nullopt;
    }
    writer.AddMesh(m);
  }
  for (const ModelNode& n : model.nodes) writer.AddNode(n);
  return writer.Finish(model.roots);
}

}  // namespace Platform::Glb
