#pragma once
// One camera's draw list: the visible renderers of its layers, the parts of figures gathered into
// one draw per figure (RigMesh.h) and the rest grouped into batches that share a mesh and shading, with every
// instance's matrix, colour and outline written into one array (each batch's outlined instances first, so its hull draw
// is a prefix of the batch). Built every frame for every camera into buffers that keep their size, so after the first
// frames building allocates nothing.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/render/InstanceData.h"
#include "platform/render/MeshRenderer.h"

namespace Platform {

class Camera;

enum class LayerSelection { Scene, OverUi };

struct DrawBatch {
  MeshPtr mesh;  // what the batch draws (a renderer's mesh or its low-detail version)
  MeshRenderer::Shading shading = MeshRenderer::Shading::Flat;
  bool transparent = false;
  uint32_t firstInstance = 0, instanceCount = 0;
  uint32_t firstOutline = 0, outlineCount = 0;  // the outlined instances: the batch's first ones
};

// A figure drawn whole (RigMesh.h): its parts' values, one InstanceData per part in the rig's order,
// at firstPart of RenderQueue::RigParts(); a part not drawn with it has params.z 0.
struct RigDraw {
  MeshPtr mesh;
  MeshRenderer::Shading shading = MeshRenderer::Shading::Flat;
  uint32_t firstPart = 0, partCount = 0;
  bool outlined = false;  // some part has an outline
};

class RenderQueue {
 public:
  // A mesh whose bounding sphere spans fewer pixels than this on screen draws its low detail, and
  // below each half of it the next coarser one.
  static constexpr float LOW_DETAIL_BELOW_PIXELS = 64.0f;

  // The renderers on the camera's layers (the scene pass never takes MODEL_OVER_UI, the over-UI pass
  // takes only it) whose bounds touch its view.
  void Build(const Camera& camera, LayerSelection selection);

  const std::vector<DrawBatch>& Batches() const { return _batches; }
  const std::vector<InstanceData>& Instances() const { return _instances; }
  const std::vector<RigDraw>& Rigs() const { return _rigs; }
  const std::vector<InstanceData>& RigParts() const { return _rigParts; }
  size_t VisibleCount() const { return _entries.size() + _rigPartsTaken; }

 private:
  struct Entry {
    uint64_t key;
    uint32_t order;
    bool outlined;
    const MeshRenderer* renderer;
    const MeshPtr* mesh;  // the renderer's own or its low-detail one; both outlive the frame
  };
  // Puts the renderer into its figure's draw; false when it must be drawn on its own this frame.
  bool TakeIntoRig(const MeshRenderer& r, float alpha);

  std::vector<Entry> _entries;
  std::vector<DrawBatch> _batches;
  std::vector<InstanceData> _instances;
  std::vector<RigDraw> _rigs;
  std::vector<InstanceData> _rigParts;
  size_t _rigPartsTaken = 0;
  uint64_t _build = 0;
};

}  // namespace Platform
