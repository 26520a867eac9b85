#pragma once
// Draws a mesh with a material on its node. Template fields:
//   "mesh": see MeshJson.h ("box", {"primitive": ...}, {"resource": ...} or inline data)
//   "material": see MaterialJson.h (a shared material resource path or an object of its own)
//   "shading": "flat" (default: faceted low-poly light) or "smooth" (the mesh's vertex normals)
// A renderer is drawn while it is enabled, its node is active in the hierarchy and it has a mesh.
// Renderers with the same mesh and shading draw together as one instanced batch, whatever their
// materials' values, so colour and outline changes cost nothing in draw calls.
#include <memory>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/render/LiveList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Platform {

class RigInstance;

class MeshRenderer final : public Component {
 public:
  enum class Shading : int { Flat = 0, Smooth = 1 };

  MeshRenderer();
  ~MeshRenderer() override;

  std::string_view TypeName() const override { return "MeshRenderer"; }
  void ReadFields(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  const MeshPtr& GetMesh() const { return _mesh; }
  void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); }

  // The material this renderer shows, possibly shared with others.
  const MaterialPtr& GetSharedMaterial() const { return _material; }
  // Shows another material (shared); a copy made by GetMaterial() is dropped. nullptr means a plain
  // white material of this renderer's own.
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own material: on first call a copy of the shared one, which the renderer then
  // shows; later calls return the same copy. Changing it changes this renderer only.
  Material* GetMaterial();
  bool HasOwnMaterial() const { return _ownMaterial; }

  Shading GetShading() const { return _shading; }
  void SetShading(Shading shading) { _shading = shading; }

  // The mesh's box in world space (the node's position with no size when there is no mesh).
  Bounds GetBounds() const;

  // The figure this renderer is a part of (ModelRenderer sets it), drawn with the figure's other parts
  // in one draw while it shows the part's own mesh (RigMesh.h); nullptr for a renderer on its own.
  void SetRigPart(std::shared_ptr<const RigInstance> rig, int part) {
    _rig = std::move(rig);
    _rigPart = part;
  }
  const RigInstance* GetRig() const { return _rig.get(); }
  int RigPart() const { return _rigPart; }

  // All renderers switched on right now, for the frame's draw lists.
  static const std::vector<MeshRenderer*>& Active();

 private:
  MeshPtr _mesh;
  MaterialPtr _material;
  bool _ownMaterial = false;
  Shading _shading = Shading::Flat;
  std::shared_ptr<const RigInstance> _rig;
  int _rigPart = -1;
  int _liveIndex = -1;
  mutable Bounds _worldBounds;
  mutable uint32_t _boundsVersion = 0;
  mutable uint32_t _boundsMeshId = 0;
};

}  // namespace Platform
