// Reading a .glb in three steps. The container (header and chunks) is checked here first, since the
// glTF library lets a binary chunk run eight bytes past the end of the file. Its JSON then passes a
// gate: nesting that would send the library's recursion through the stack, files that need a
// compression extension or an outside file are refused, and the parts no model uses (images and
// textures above all: the library takes an image's bytes before checking they are there) are cut
// away. The library parses what is left; the node tree and the meshes are checked as they are built.
#include <fmt/format.h>
#include "platform/render/TinyGltf.h"

#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/render/GlbFile.h"
#include "platform/render/GlbMeshes.h"
#include "platform/render/GltfSpace.h"
#include "platform/resources/JsonDepth.h"
#include "platform/resources/JsonText.h"

namespace Platform::Glb {
namespace {

constexpr uint32_t MAGIC = 0x46546C67;  // "glTF"
constexpr uint32_t CHUNK_JSON = 0x4E4F534A;
constexpr uint32_t CHUNK_BIN = 0x004E4942;
constexpr size_t HEADER_BYTES = 12, CHUNK_HEADER_BYTES = 8;
// glTF's JSON is a few levels deep; only extras could go further, and nothing reads those.
constexpr int MAX_JSON_DEPTH = 64;

bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

uint32_t U32(std::span<const unsigned char> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

struct Chunks {
  std::string_view json;
  std::span<const unsigned char> bin;
};

bool SplitContainer(std::span<const unsigned char> bytes, Chunks& out, std::string& error) {
  if (bytes.size() > MAX_FILE_BYTES)
    return Fail(error,
                fmt::format("the file is {} bytes, more than the {} a model may have", bytes.size(), MAX_FILE_BYTES));
  if (bytes.size() < HEADER_BYTES + CHUNK_HEADER_BYTES)
    return Fail(error, fmt::format("the file is {} bytes, too short for a glTF binary file", bytes.size()));
  if (U32(bytes, 0) != MAGIC) return Fail(error, "not a glTF binary file (it does not start with \"glTF\")");
  if (const uint32_t version = U32(bytes, 4); version != 2)
    return Fail(error, fmt::format("glTF binary version {}, not 2", version));
  if (const uint32_t length = U32(bytes, 8); length != bytes.size())
    return Fail(error, fmt::format("the header gives a length of {} bytes, but the file is {} (cut short or padded?)",
                                   length, bytes.size()));
  bool haveJson = false;
  for (size_t at = HEADER_BYTES; at < bytes.size();) {
    if (bytes.size() - at < CHUNK_HEADER_BYTES)
      return Fail(error, fmt::format("{} stray bytes after the last chunk", bytes.size() - at));
    const size_t length = U32(bytes, at), type = U32(bytes, at + 4);
    const size_t start = at + CHUNK_HEADER_BYTES;
    if (length > bytes.size() - start)
      return Fail(error, fmt::format("a chunk of {} bytes at byte {} runs past the end of the file ({} bytes left)",
                                     length, at, bytes.size() - start));
    if (!haveJson && type != CHUNK_JSON) return Fail(error, "the first chunk is not JSON");
    if (!haveJson) {
      out.json = std::string_view(reinterpret_cast<const char*>(bytes.data() + start), length);
      haveJson = true;
    } else if (type == CHUNK_BIN && out.bin.empty()) {
      out.bin = bytes.subspan(start, length);
    }
    // Chunks of other kinds are for other readers, as the format allows.
    at = start + length;
  }
  return true;
}

// Required extensions that only change the looks of a material: a model reads without them.
bool Optional(const std::string& extension) {
  return extension.rfind("KHR_materials_", 0) == 0 || extension == "KHR_texture_transform";
}

// The JSON chunk, checked and without what no model reads, as text again for the library.
bool GateJson(std::string_view text, std::string& out, std::string& error) {
  // The format pads the chunk with spaces; some writers use zero bytes.
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  std::string reason;
  auto parsed = JsonText::Parse(text, reason, MAX_JSON_DEPTH);
  if (!parsed) return Fail(error, fmt::format("the JSON chunk does not parse: {}", reason));
  nlohmann::json& j = *parsed;
  if (!j.is_object()) return Fail(error, "the JSON chunk is not an object");
  if (auto req = j.find("extensionsRequired"); req != j.end() && req->is_array())
    for (const auto& e : *req)
      if (e.is_string() && !Optional(e.get<std::string>()))
        return Fail(error, fmt::format("the file needs the extension {}, which is not read", e.get<std::string>()));
  if (auto buffers = j.find("buffers"); buffers != j.end() && buffers->is_array())
    for (size_t i = 0; i < buffers->size(); ++i) {
      const auto& b = (*buffers)[i];
      if (!b.is_object()) continue;
      auto uri = b.find("uri");
      if (uri != b.end() && uri->is_string() && uri->get<std::string>().rfind("data:", 0) != 0)
        return Fail(error, fmt::format("buffer {} is kept in another file ('{}'); a model must hold its own data", i,
                                       uri->get<std::string>()));
    }
  for (const char* unused : {"images", "textures", "samplers", "animations", "skins", "cameras"}) j.erase(unused);
  out = j.dump();
  return true;
}

std::vector<unsigned char> Container(const std::string& json, std::span<const unsigned char> bin) {
  const size_t jsonPadded = (json.size() + 3) / 4 * 4, binPadded = (bin.size() + 3) / 4 * 4;
  std::vector<unsigned char> out;
  out.reserve(HEADER_BYTES + 2 * CHUNK_HEADER_BYTES + jsonPadded + binPadded);
  const size_t total =
      HEADER_BYTES + CHUNK_HEADER_BYTES + jsonPadded + (bin.empty() ? 0 : CHUNK_HEADER_BYTES + binPadded);
  PutU32(out, MAGIC);
  PutU32(out, 2);
  PutU32(out, static_cast<uint32_t>(total));
  PutU32(out, static_cast<uint32_t>(jsonPadded));
  PutU32(out, CHUNK_JSON);
  out.insert(out.end(), json.begin(), json.end());
  out.resize(out.size() + jsonPadded - json.size(), ' ');
  if (!bin.empty()) {
    PutU32(out, static_cast<uint32_t>(binPadded));
    PutU32(out, CHUNK_BIN);
    out.insert(out.end(), bin.begin(), bin.end());
    out.resize(out.size() + binPadded - bin.size(), 0);
  }
  return out;
}

// The library's messages end in newlines, some run over several lines: one line of them.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool Finite(const std::vector<double>& v) {
  for (double d : v)
    if (!std::isfinite(d) || std::fabs(d) > 1e30) return false;
  return true;
}

// A scale so small in any axis that the part is gone (0, -0, or below a millionth).
bool VanishingScale(const glm::vec3& scale) {
  return !(std::fabs(scale.x) >= 1e-6f && std::fabs(scale.y) >= 1e-6f && std::fabs(scale.z) >= 1e-6f);
}

// A node's transform in glTF's space: translation, rotation and scale, or a matrix taken apart.
bool Transform(const tinygltf::Node& n, const std::string& name, ModelNode& out, std::string& error) {
  auto wrongSize = [&](const char* what, size_t want, size_t got) {
    return Fail(error, fmt::format("node '{}' has a {} of {} numbers, not {}", name, what, got, want));
  };
  if (!Finite(n.matrix) || !Finite(n.translation) || !Finite(n.rotation) || !Finite(n.scale))
    return Fail(error, fmt::format("node '{}' has a transform that is not finite", name));
  if (!n.matrix.empty()) {
    if (n.matrix.size() != 16) return wrongSize("matrix", 16, n.matrix.size());
    glm::mat4 m(1.0f);
    for (size_t i = 0; i < 16; ++i)
      m[static_cast<int>(i / 4)][static_cast<int>(i % 4)] = static_cast<float>(n.matrix[i]);
    out.position = glm::vec3(m[3]);
    glm::vec3 axes[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
    for (int i = 0; i < 3; ++i) out.scale[i] = glm::length(axes[i]);
    // A mirroring matrix keeps a proper rotation with one scale turned negative.
    if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0.0f) out.scale.x = -out.scale.x;
    if (std::fabs(out.scale.x) > 1e-12f && std::fabs(out.scale.y) > 1e-12f && std::fabs(out.scale.z) > 1e-12f)
      out.rotation = glm::normalize(
          glm::quat_cast(glm::mat3(axes[0] / out.scale.x, axes[1] / out.scale.y, axes[2] / out.scale.z)));
  } else {
    if (!n.translation.empty() && n.translation.size() != 3) return wrongSize("translation", 3, n.translation.size());
    if (!n.rotation.empty() && n.rotation.size() != 4) return wrongSize("rotation", 4, n.rotation.size());
    if (!n.scale.empty() && n.scale.size() != 3) return wrongSize("scale", 3, n.scale.size());
    auto f = [](const std::vector<double>& v, size_t i) { return static_cast<float>(v[i]); };
    if (!n.translation.empty()) out.position = {f(n.translation, 0), f(n.translation, 1), f(n.translation, 2)};
    if (!n.scale.empty()) out.scale = {f(n.scale, 0), f(n.scale, 1), f(n.scale, 2)};
    if (!n.rotation.empty()) {
      const glm::quat q(f(n.rotation, 3), f(n.rotation, 0), f(n.rotation, 1), f(n.rotation, 2));
      if (!(glm::length(q) > 1e-6f)) return Fail(error, fmt::format("node '{}' has a rotation of length 0", name));
      out.rotation = glm::normalize(q);
    }
  }
  // A part flattened to nothing draws nothing and can never be hit: a figure with one is refused.
  if (VanishingScale(out.scale))
    return Fail(
        error,
        fmt::format("node '{}' has a scale of 0 (or nearly) in an axis: it would vanish and could never be hit", name));
  out.position = GltfSpace::Mirror(out.position);
  out.rotation = GltfSpace::Mirror(out.rotation);
  return true;
}

// Slashes separate the steps of a node path, so a part named "Arm/L" could never be found.
std::string NodeName(const tinygltf::Node& n, size_t index) {
  std::string name = n.name.empty() ? fmt::format("node_{}", index) : n.name;
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

std::vector<int> SceneRoots(const tinygltf::Model& file) {
  if (!file.scenes.empty()) {
    const size_t scene = file.defaultScene >= 0 && static_cast<size_t>(file.defaultScene) < file.scenes.size()
                             ? static_cast<size_t>(file.defaultScene)
                             : 0;
    return file.scenes[scene].nodes;
  }
  // A file without scenes shows every node that is nobody's child.
  std::vector<bool> child(file.nodes.size(), false);
  for (const tinygltf::Node& n : file.nodes)
    for (int c : n.children)
      if (c >= 0 && static_cast<size_t>(c) < child.size()) child[static_cast<size_t>(c)] = true;
  std::vector<int> roots;
  for (size_t i = 0; i < file.nodes.size(); ++i)
    if (!child[i]) roots.push_back(static_cast<int>(i));
  return roots;
}

// The scene's node tree, depth first without recursion, each glTF mesh converted once.
bool BuildTree(const tinygltf::Model& file, Model& model, std::string& error) {
  struct Step {
    int node;
    int parent;
    int depth;
  };
  std::vector<Step> todo;
  const std::vector<int> roots = SceneRoots(file);
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) todo.push_back({*it, -1, 0});
  std::vector<int> placed(file.nodes.size(), -1);
  std::vector<int> meshSlot(file.meshes.size(), -2);  // -2 not converted yet, -1 no triangles
  while (!todo.empty()) {
    const Step s = todo.back();
    todo.pop_back();
    if (s.node < 0 || static_cast<size_t>(s.node) >= file.nodes.size())
      return Fail(error, fmt::format("the node tree names node {}, but the file has {}", s.node, file.nodes.size()));
    const auto index = static_cast<size_t>(s.node);
    if (placed[index] >= 0)
      return Fail(error, fmt::format("node {} is in the tree twice (two parents, or its own ancestor)", s.node));
    if (s.depth >= MAX_NODE_DEPTH) return Fail(error, fmt::format("nodes nest deeper than {} levels", MAX_NODE_DEPTH));
    if (model.nodes.size() >= MAX_NODES) return Fail(error, fmt::format("the tree has more than {} nodes", MAX_NODES));
    const tinygltf::Node& n = file.nodes[index];
    ModelNode out;
    out.name = NodeName(n, index);
    if (!Transform(n, out.name, out, error)) return false;
    if (n.mesh >= 0) {
      if (static_cast<size_t>(n.mesh) >= file.meshes.size())
        return Fail(error,
                    fmt::format("node '{}' names mesh {}, but the file has {}", out.name, n.mesh, file.meshes.size()));
      int& slot = meshSlot[static_cast<size_t>(n.mesh)];
      if (slot == -2) {
        ModelMesh mesh;
        if (!GlbMeshes::Convert(file, n.mesh, mesh, error)) return false;
        slot = -1;
        if (mesh.mesh) {
          slot = static_cast<int>(model.meshes.size());
          model.meshes.push_back(std::move(mesh));
        }
      }
      out.mesh = slot;
    }
    const int here = static_cast<int>(model.nodes.size());
    placed[index] = here;
    if (s.parent < 0)
      model.roots.push_back(here);
    else
      model.nodes[static_cast<size_t>(s.parent)].children.push_back(here);
    for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) todo.push_back({*it, here, s.depth + 1});
    model.nodes.push_back(std::move(out));
  }
  return true;
}

}  // namespace

std::shared_ptr<Model> Read(std::span<const unsigned char> bytes, std::string& error) {
  Chunks chunks;
  std::string json;
  if (!SplitContainer(bytes, chunks, error) || !GateJson(chunks.json, json, error)) return nullptr;
  const std::vector<unsigned char> gated = Container(json, chunks.bin);

  tinygltf::TinyGLTF loader;
  tinygltf::Model file;
  std::string loadError, loadWarning;
  bool loaded = false;
  try {
    loaded = loader.LoadBinaryFromMemory(&file, &loadError, &loadWarning, gated.data(),
                                         static_cast<unsigned int>(gated.size()));
  } catch (const std::exception& e) {
    loadError = e.what();  // the JSON library under it throws on values of the wrong type
  }
  if (!loaded) {
    error = loadError.empty() ? "could not be read as glTF" : OneLine(loadError);
    return nullptr;
  }
  auto model = std::make_shared<Model>();
  if (!BuildTree(file, *model, error)) return nullptr;
  return model;
}

}  // namespace Platform::Glb
