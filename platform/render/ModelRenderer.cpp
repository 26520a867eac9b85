/*
 * Swaps the model shown under a node: the old part nodes go, new ones are built through Models,
 * and their renderers are joined into one rig figure where they match it. ReadFields gets there
 * from a template; SetModel can also be called directly.
 */
#include "platform/render/ModelRenderer.h"

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/MaterialJson.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Models.h"
#include "platform/render/RigMesh.h"
#include "platform/templates/FieldReader.h"

namespace Platform {

void ModelRenderer::ReadFields(FieldReader& fields) {
  // Read before the model, whose callback passes it on. Left null, it gives the parts plain white.
  MaterialPtr material;
  fields.ReadSoftly("material", "using plain white", [&](const FieldValue& v) { material = MaterialJson::Read(v); });
  fields.ReadSoftly("model", "showing nothing", [&](const FieldValue& v) {
    std::string path;
    if (!v.Get(path)) return;
    std::string error;
    ModelPtr model = Models::Load(path, error);
    if (!model) return v.Complain(error);
    SetModel(std::move(model), material);
  });
}

void ModelRenderer::SetModel(ModelPtr model, const MaterialPtr& material) {
  // A root destroyed in the meantime reads as null and is skipped.
  for (const Ref<Node>& old : _roots)
    if (Node* n = old.Get()) Destroy(n);
  _roots.clear();
  _parts.clear();
  _model = std::move(model);
  Node* node = GetNode();
  // Without a node the model is still remembered, but nothing is built.
  if (!_model || !node) return;
  std::vector<MeshRenderer*> renderers;
  for (Node* root : Models::Instantiate(*_model, node, material)) {
    _roots.emplace_back(root);
    const size_t first = renderers.size();
    std::vector<MeshRenderer*> more;
    root->GetComponentsInChildren(more, true);
    renderers.insert(renderers.end(), more.begin(), more.end());
    _parts.insert(_parts.end(), renderers.begin() + static_cast<std::ptrdiff_t>(first), renderers.end());
  }
  // The parts draw as one figure; a part whose renderer is not the rig's part (a model whose tree
  // came out otherwise) stays on its own.
  if (auto rig = RigMesh::For(_model); rig && static_cast<int>(renderers.size()) == rig->PartCount()) {
    // One instance for this call, shared by the parts that join it.
    auto figure = std::make_shared<const RigInstance>(rig);
    for (int p = 0; p < rig->PartCount(); ++p) {
      MeshRenderer* r = renderers[static_cast<size_t>(p)];
      // An equal count does not prove an equal order, so the meshes are compared too; a renderer
      // that differs stays out while the others still join.
      if (r->GetMesh().get() == rig->PartMesh(p)) r->SetRigPart(figure, p);
    }
  }
}

}  // namespace Platform
