#include "platform/render/Models.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/render/GlbFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/BudgetCache.h"
#include "platform/resources/Resources.h"

namespace Platform::Models {
namespace {

// The models a stage shows are held by its figures while it is played; the cache keeps a few more
// of those used last so that the next stage (or a retry) finds its weapons and figures read, and
// lets the rest go: every stage may bring figures no other stage has.
constexpr size_t MODEL_CACHE_BUDGET_BYTES = size_t{768} << 10;

BudgetCache<Model>& Cache() {
  static BudgetCache<Model> cache(MODEL_CACHE_BUDGET_BYTES);
  return cache;
}

size_t BytesOf(const Model& model) {
  size_t bytes = sizeof(Model) + model.nodes.size() * sizeof(ModelNode);
  for (const ModelMesh& m : model.meshes)
    if (m.mesh) bytes += m.mesh->Vertices().size() * sizeof(Mesh::Vertex) + m.mesh->Indices().size() * sizeof(uint32_t);
  return bytes;
}

// The part and everything under it, detached. The model's tree was checked when it was read (each
// node once, no deeper than Glb::MAX_NODE_DEPTH), so the recursion is bounded.
std::unique_ptr<Node> BuildPart(const Model& model, int index, const MaterialPtr& material) {
  const ModelNode& m = model.nodes[static_cast<size_t>(index)];
  std::unique_ptr<Node> node = Node::CreateDetached(m.name);
  node->SetLocalPosition(m.position);
  node->SetLocalRotation(m.rotation);
  node->SetLocalScale(m.scale);
  // A negative mesh index marks a part that only groups or positions its children, so it gets no
  // renderer.
  if (m.mesh >= 0) {
    const ModelMesh& mesh = model.meshes[static_cast<size_t>(m.mesh)];
    auto* renderer = node->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh.mesh);
    // Smooth shading needs vertex normals, so a mesh that came without them is shaded flat.
    renderer->SetShading(mesh.hasNormals ? MeshRenderer::Shading::Smooth : MeshRenderer::Shading::Flat);
    if (material) renderer->SetSharedMaterial(material);
  }
  // Depth first: each child arrives with its own subtree already complete. Child numbers index
  // model.nodes, not the list of children.
  for (int child : m.children) Node::Attach(BuildPart(model, child, material), node.get());
  return node;
}

}  // namespace

std::string ResourceFile(std::string_view resourcePath) { return fmt::format("assets/{}.glb", resourcePath); }

ModelPtr Load(std::string_view resourcePath, std::string& error) {
  if (ModelPtr cached = Cache().Find(resourcePath)) return cached;
  const std::string file = ResourceFile(resourcePath);
  const auto path = Resources::FindFile(resourcePath, "glb");
  if (!path) {
    error = fmt::format("{}: no such model under the asset roots", file);
    return nullptr;
  }
  std::error_code ec;
  if (const auto size = std::filesystem::file_size(*path, ec); !ec && size > Glb::MAX_FILE_BYTES) {
    error = fmt::format("{}: the file is {} bytes, more than the {} a model may have", file, size, Glb::MAX_FILE_BYTES);
    return nullptr;
  }
  const auto bytes = Resources::LoadBytes(resourcePath, "glb");
  if (!bytes) {
    error = fmt::format("{}: the file could not be read", file);
    return nullptr;
  }
  std::string problem;
  ModelPtr model = Glb::Read(*bytes, problem);
  if (!model) {
    error = fmt::format("{}: {}", file, problem);
    return nullptr;
  }
  Cache().Put(std::string(resourcePath), model, BytesOf(*model));
  return model;
}

void ClearCache() { Cache().Clear(); }

std::vector<Node*> Instantiate(const Model& model, Node* parent, const MaterialPtr& material) {
  std::vector<Node*> roots;
  roots.reserve(model.roots.size());
  for (int r : model.roots) roots.push_back(Node::Attach(BuildPart(model, r, material), parent));
  return roots;
}

std::vector<Node*> Instantiate(std::string_view resourcePath, Node* parent, const MaterialPtr& material) {
  std::string error;
  const ModelPtr model = Load(resourcePath, error);
  if (!model) {
    Log::Warning(error);
    return {};
  }
  return Instantiate(*model, parent, material);
}

}  // namespace Platform::Models
