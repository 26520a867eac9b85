#include "platform/render/RigMesh.h"

#include <map>

namespace Platform {
namespace {

// The model's parts with meshes in the order Models::Instantiate builds them (each node, then its
// children), which is the order a ModelRenderer lists them.
void CollectParts(const Model& model, int node, std::vector<int>& out) {
  const ModelNode& n = model.nodes[static_cast<size_t>(node)];
  if (n.mesh >= 0) out.push_back(node);
  for (int child : n.children) CollectParts(model, child, out);
}

}  // namespace

std::shared_ptr<const RigMesh> RigMesh::Build(const ModelPtr& model) {
  auto rig = std::make_shared<RigMesh>();
  std::vector<int> parts;
  for (int root : model->roots) CollectParts(*model, root, parts);
  if (parts.size() < static_cast<size_t>(MIN_PARTS) || parts.size() > static_cast<size_t>(MAX_PARTS)) return nullptr;
  Mesh::Data data;
  std::vector<uint8_t> partOf;
  bool smooth = false, flat = false;
  for (size_t p = 0; p < parts.size(); ++p) {
    const ModelMesh& part = model->meshes[static_cast<size_t>(model->nodes[static_cast<size_t>(parts[p])].mesh)];
    if (!part.mesh || part.mesh->LowDetail()) return nullptr;  // a part of several details draws alone
    (part.hasNormals ? smooth : flat) = true;
    const auto base = static_cast<uint32_t>(data.positions.size());
    for (const Mesh::Vertex& v : part.mesh->Vertices()) {
      data.positions.push_back(v.position);
      data.normals.push_back(v.normal);
      data.colors.push_back(v.color);
      partOf.push_back(static_cast<uint8_t>(p));
    }
    for (uint32_t i : part.mesh->Indices()) data.indices.push_back(base + i);
    rig->_partMeshes.push_back(part.mesh.get());
    rig->_partNodes.push_back(parts[p]);
  }
  if (smooth && flat) return nullptr;
  rig->_shading = smooth ? MeshRenderer::Shading::Smooth : MeshRenderer::Shading::Flat;
  auto mesh = Mesh::CreateParted("rig", std::move(data), partOf);
  if (!mesh) return nullptr;
  rig->_mesh = std::move(mesh);
  rig->_model = model;
  return rig;
}

std::shared_ptr<const RigMesh> RigMesh::For(const ModelPtr& model) {
  if (!model) return nullptr;
  // Models are cached and live as long as the process, as their rigs do. A model dropped from the
  // cache (tests) keeps its rig through the holders until they go.
  static std::map<const Model*, std::weak_ptr<const RigMesh>> rigs;
  std::weak_ptr<const RigMesh>& slot = rigs[model.get()];
  if (auto known = slot.lock(); known && known->_model == model) return known;
  auto rig = Build(model);
  slot = rig;
  return rig;
}

}  // namespace Platform
