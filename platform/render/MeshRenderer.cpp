/*
 * Gives a node its mesh and material and keeps the list of enabled renderers that Active returns.
 * Enabling, disabling and destruction all go through _liveIndex, which is -1 while the renderer is
 * not listed. The material starts out replaceable and becomes a private copy on the first
 * GetMaterial call.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Node.h"
#include "platform/render/BoundsTransform.h"
#include "platform/render/MaterialJson.h"
#include "platform/render/MeshJson.h"
#include "platform/templates/FieldReader.h"

namespace Platform {
namespace {
// Built on first use, so it does not depend on the order in which globals are initialised.
IndexedLiveList<MeshRenderer>& LiveRenderers() {
  static IndexedLiveList<MeshRenderer> list;
  return list;
}
}  // namespace

// _material is never null, here or in SetSharedMaterial, because GetMaterial copies from it
// without a check.
MeshRenderer::MeshRenderer() : _material(std::make_shared<Material>()) {}

// Does nothing if OnDisable has already taken the renderer out.
MeshRenderer::~MeshRenderer() { LiveRenderers().Remove(_liveIndex); }

const std::vector<MeshRenderer*>& MeshRenderer::Active() { return LiveRenderers().Items(); }

// The list keeps the address of _liveIndex and writes to it when another member leaves, so a
// listed renderer must stay at its address.
void MeshRenderer::OnEnable() { LiveRenderers().Add(this, _liveIndex); }
void MeshRenderer::OnDisable() { LiveRenderers().Remove(_liveIndex); }

void MeshRenderer::ReadFields(FieldReader& fields) {
  // Broken geometry or looks in content cost that one object its picture, not the whole template:
  // the node still exists for the game, and the warning says which one to fix.
  fields.ReadSoftly("mesh", "drawing nothing", [&](const FieldValue& v) { _mesh = MeshJson::Read(v); });
  fields.ReadSoftly("material", "using plain white", [&](const FieldValue& v) {
    if (MaterialPtr m = MaterialJson::Read(v)) SetSharedMaterial(std::move(m));
  });
  fields.ReadSoftly("shading", "using flat", [&](const FieldValue& v) {
    v.GetEnum(_shading, {{"flat", Shading::Flat}, {"smooth", Shading::Smooth}});
  });
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  _material = material ? std::move(material) : std::make_shared<Material>();
  _ownMaterial = false;
}

// The pointer stays good only while the renderer or another holder keeps this material;
// SetSharedMaterial lets go of it.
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
  // The version catches a moved node and the id a swapped mesh. _boundsMeshId starts at 0, which
  // no created mesh has, so the first call always computes.
  if (version != _boundsVersion || _mesh->Id() != _boundsMeshId) {
    _worldBounds = TransformBounds(_mesh->GetBounds(), node->LocalToWorldMatrix());
    _boundsVersion = version;
    _boundsMeshId = _mesh->Id();
  }
  return _worldBounds;
}

}  // namespace Platform
