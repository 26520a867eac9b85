#pragma once
// One camera's draw list: the visible renderers of its layers, grouped into batches that share a
// mesh and shading, with every instance's matrix, colour and outline written into one array (each
// batch's outlined instances first, so its hull draw is a prefix of the batch). Built every frame for every camera into
// buffers that keep their size, so after the first frames building allocates nothing.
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
  size_t VisibleCount() const { return _entries.size(); }

 private:
  struct Entry {
    uint64_t key;
    uint32_t order;
    bool outlined;
    const MeshRenderer* renderer;
    const MeshPtr* mesh;  // the renderer's own or its low-detail one; both outlive the frame
  };
  std::vector<Entry> _entries;
  std::vector<DrawBatch> _batches;
  std::vector<InstanceData> _instances;
};

}  // namespace Platform
