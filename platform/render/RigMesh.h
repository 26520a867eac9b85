#pragma once
// A figure's parts as one mesh. A figure from a model is a dozen or more parts, each its own mesh and
// node (the animator and the ragdoll move them one by one), and a batch of renderers shares one
// mesh: so every kind of figure on screen cost a draw per part, twice with outlines. The rig mesh
// holds every part's vertices in the part's own space, each tagged with its part; the renderer draws
// the whole figure at once with each part's matrix, colour and outline given per part (the part's
// node and material as they are this frame), so a figure costs one draw and one for its outline.
//
// A part that cannot take part this frame (a mesh swapped for another, see-through, on a layer the
// camera does not show, switched off) is left out of the figure's draw and, where it still shows,
// drawn on its own as before.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"

namespace Platform {

class RigMesh {
 public:
  // The shaders take each part's values from an array of uniforms; a model of more parts with meshes
  // than this draws part by part.
  static constexpr int MAX_PARTS = 24;
  // A model of fewer parts (a weapon: a handle and a head) is left to the batches: thirty copies in
  // the air cost a draw per part for all of them, where drawing each copy whole would cost thirty.
  static constexpr int MIN_PARTS = 6;

  // The model's rig, made once per model and shared; nullptr when the model has fewer than MIN_PARTS
  // parts with meshes, more than MAX_PARTS, or parts of both shadings.
  static std::shared_ptr<const RigMesh> For(const ModelPtr& model);

  const MeshPtr& GetMesh() const { return _mesh; }
  MeshRenderer::Shading GetShading() const { return _shading; }
  int PartCount() const { return static_cast<int>(_partMeshes.size()); }
  // The mesh the part's renderer must show for the part to be drawn with the figure.
  const Mesh* PartMesh(int part) const { return _partMeshes[static_cast<size_t>(part)]; }
  // The model's node that part p is, in the model's order.
  int PartNode(int part) const { return _partNodes[static_cast<size_t>(part)]; }

 private:
  static std::shared_ptr<const RigMesh> Build(const ModelPtr& model);

  MeshPtr _mesh;
  MeshRenderer::Shading _shading = MeshRenderer::Shading::Flat;
  std::vector<const Mesh*> _partMeshes;  // alive as long as the model, which the rig's holders keep
  std::vector<int> _partNodes;
  ModelPtr _model;
};

// One figure's use of a rig: shared by the figure's part renderers. The render queue marks in it
// which build of a draw list last took it, so each figure is gathered once per camera.
class RigInstance {
 public:
  explicit RigInstance(std::shared_ptr<const RigMesh> rig) : _rig(std::move(rig)) {}
  const RigMesh& Rig() const { return *_rig; }

  // The render queue's bookkeeping (RenderQueue.cpp): the build that took the figure last and where
  // its parts went in that build's list.
  mutable uint64_t queuedIn = 0;
  mutable uint32_t queuedAt = 0;

 private:
  std::shared_ptr<const RigMesh> _rig;
};

}  // namespace Platform
