/*
 * Replaces the node tree under its own node whenever a model is set. ReadFields loads the model
 * and passes it to SetModel, which drops the old parts, builds the new ones and records references
 * to them.
 */
#include "platform/render/ModelRenderer.h"

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/MaterialJson.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Models.h"
#include "platform/templates/FieldReader.h"

namespace Platform {

void ModelRenderer::ReadFields(FieldReader& fields) {
  MaterialPtr material;
  // Read before the model field, because that callback hands this material to SetModel.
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
  for (const Ref<Node>& old : _roots)
    if (Node* n = old.Get()) Destroy(n);
  _roots.clear();
  _parts.clear();
  _model = std::move(model);
  Node* node = GetNode();
  // Both lists are already empty here, so a null model or a missing node leaves no stale parts
  // behind.
  if (!_model || !node) return;
  for (Node* root : Models::Instantiate(*_model, node, material)) {
    _roots.emplace_back(root);
    std::vector<MeshRenderer*> renderers;
    root->GetComponentsInChildren(renderers, true);
    _parts.insert(_parts.end(), renderers.begin(), renderers.end());
  }
}

}  // namespace Platform
