#include "platform/render/MeshRenderer.h"

#include "platform/core/Node.h"
#include "platform/render/BoundsTransform.h"
#include "platform/render/MaterialJson.h"
#include "platform/render/MeshJson.h"
#include "platform/templates/FieldReader.h"

namespace Platform {
namespace {
IndexedLiveList<MeshRenderer>& LiveRenderers() {
  static IndexedLiveList<MeshRenderer> list;
  return list;
}
}  // namespace

MeshRenderer::MeshRenderer() : _material(std::make_shared<Material>()) {}

MeshRenderer::~MeshRenderer() { LiveRenderers().Remove(_liveIndex); }

const std::vector<MeshRenderer*>& MeshRenderer::Active() { return LiveRenderers().Items(); }

void MeshRenderer::OnEnable() { LiveRenderers().Add(this, _liveIndex); }
void MeshRenderer::OnDisable() { LiveRenderers().Remove(_liveIndex); }

void MeshRenderer::ReadFields(FieldReader& fields) {
  // Broken geometry or looks in content cost that one object its picture, not the whole template:
  // the node still exists for the game, and the warning says which one to fix.
  if (const nlohmann::json* mesh = fields.ReadRaw("mesh")) {
    std::string error;
    _mesh = MeshJson::Parse(*mesh, error);
    if (!_mesh) fields.Warning("mesh", "bad mesh, drawing nothing: " + error);
  }
  if (const nlohmann::json* material = fields.ReadRaw("material")) {
    std::string error;
    if (MaterialPtr m = MaterialJson::Parse(*material, error))
      SetSharedMaterial(std::move(m));
    else
      fields.Warning("material", "bad material, using plain white: " + error);
  }
  if (fields.Has("shading")) {
    std::string shading;
    fields.Read("shading", shading);
    if (shading == "flat")
      _shading = Shading::Flat;
    else if (shading == "smooth")
      _shading = Shading::Smooth;
    else
      fields.Warning("shading", "'" + shading + "' is neither \"flat\" nor \"smooth\"; using flat");
  }
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  _material = material ? std::move(material) : std::make_shared<Material>();
  _ownMaterial = false;
}

Material* MeshRenderer::GetMaterial() {
  if (!_ownMaterial) {
    _material = std::make_shared<Material>(*_material);
    _ownMaterial = true;
  }
  return _material.get();
}

Bounds MeshRenderer::GetBounds() const {
  const Node* node = GetNode();
  if (!node) return {};
  if (!_mesh) return Bounds(node->Position(), glm::vec3(0.0f));
  const uint32_t version = node->TransformVersion();
  if (version != _boundsVersion || _mesh->Id() != _boundsMeshId) {
    _worldBounds = TransformBounds(_mesh->GetBounds(), node->LocalToWorldMatrix());
    _boundsVersion = version;
    _boundsMeshId = _mesh->Id();
  }
  return _worldBounds;
}

}  // namespace Platform
