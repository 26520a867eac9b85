/*
 * Turns the active renderers into instanced draw batches for one camera. Build filters them by
 * layer, alpha and frustum, picks a level of detail for each and gives it a sort key. Sorting
 * brings equal keys together, and each run of equal keys becomes one batch that points at a range
 * of the shared instance array.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Render.h"

namespace Platform {
namespace {
constexpr uint64_t TRANSPARENT_BIT = 1ull << 40;

// Shading takes bit 0, the mesh id the bits above it and transparency bit 40, so all opaque
// batches sort before the transparent ones. Mesh 5 with shading value 1 gives 5 * 2 + 1 = 11. An
// id must stay below 2^39 or it would run into the transparent bit.
uint64_t KeyOf(const Mesh& mesh, MeshRenderer::Shading shading, bool transparent) {
  return (transparent ? TRANSPARENT_BIT : 0ull) | (static_cast<uint64_t>(mesh.Id()) << 1) |
         static_cast<uint64_t>(shading);
}
}  // namespace

void RenderQueue::Build(const Camera& camera, LayerSelection selection) {
  _entries.clear();
  _batches.clear();
  _instances.clear();
  const Frustum frustum = Frustum::FromViewProjection(camera.ViewProjectionMatrix());
  const uint32_t cullingMask = camera.CullingMask();
  const glm::vec3 eye = camera.GetNode()->Position();
  // Pixels one unit spans at unit distance (perspective) or anywhere (orthographic).
  const float halfHeight = static_cast<float>(camera.PixelRect().w) * 0.5f;
  // A view 1080 pixels high with a 60 degree field of view gives 540 / tan(30°), about 935 pixels
  // per unit at distance 1.
  const float pixelsPerUnit = camera.Orthographic()
                                  ? halfHeight / camera.OrthographicSize()
                                  : halfHeight / std::tan(camera.FieldOfView() * 0.5f * Math::DEG2RAD);
  const auto& renderers = MeshRenderer::Active();
  for (uint32_t i = 0; i < renderers.size(); ++i) {
    const MeshRenderer* r = renderers[i];
    const MeshPtr& own = r->GetMesh();
    if (!own) continue;
    const int layer = r->GetNode()->Layer();
    // The range test comes first because shifting a 32-bit mask by a negative amount or by more
    // than 31 is undefined.
    if (layer < 0 || layer > 31 || !((cullingMask >> layer) & 1u)) continue;
    // Each selection takes exactly what the other leaves: OverUi only the over-interface layer,
    // any other selection everything but that layer.
    if ((layer == Render::MODEL_OVER_UI_LAYER) != (selection == LayerSelection::OverUi)) continue;
    const Material& m = *r->GetSharedMaterial();
    const float alpha = m.MainColor().w;
    if (alpha <= 0.0f) continue;  // fully faded: nothing to see, outline included
    Bounds b = r->GetBounds();
    // The outline reaches past the mesh, so without this an object just off screen would lose an
    // outline that is still visible.
    b.extents += glm::vec3(std::max(m.OutlineWidth(), 0.0f));
    if (!frustum.Intersects(b)) continue;
    const MeshPtr* mesh = &own;
    if (own->LowDetail()) {
      const float diameter = 2.0f * glm::length(b.extents);
      // The floor avoids a division by zero when the eye sits at the centre of the bounds.
      const float distance = camera.Orthographic() ? 1.0f : std::max(glm::length(b.center - eye), 1e-3f);
      const float pixels = diameter * pixelsPerUnit / distance;
      // The limit halves with each step down. If it were 40, an object 15 pixels wide would pass
      // 40 and 20 but not 10, and so end two levels coarser, or sooner if the chain runs out.
      for (float below = LOW_DETAIL_BELOW_PIXELS; (*mesh)->LowDetail() && pixels < below; below *= 0.5f)
        mesh = &(*mesh)->LowDetail();
    }
    _entries.push_back({KeyOf(**mesh, r->GetShading(), alpha < 1.0f), i, m.OutlineWidth() > 0.0f, r, mesh});
  }
  // Within a batch the outlined members come first, so the hull draw takes a prefix of the batch's
  // instances instead of a copy of them.
  std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.outlined != b.outlined) return a.outlined;
    return a.order < b.order;
  });

  // Only the inner loop advances i; it takes at least the entry whose key it started from, so the
  // outer loop always moves on.
  for (size_t i = 0; i < _entries.size();) {
    DrawBatch batch;
    batch.mesh = *_entries[i].mesh;
    batch.shading = _entries[i].renderer->GetShading();
    batch.transparent = (_entries[i].key & TRANSPARENT_BIT) != 0;
    batch.firstInstance = batch.firstOutline = static_cast<uint32_t>(_instances.size());
    const uint64_t key = _entries[i].key;
    for (; i < _entries.size() && _entries[i].key == key; ++i) {
      const MeshRenderer& r = *_entries[i].renderer;
      const Material& m = *r.GetSharedMaterial();
      InstanceData& d = _instances.emplace_back();
      d.model = r.GetNode()->LocalToWorldMatrix();
      d.color = m.MainColor();
      d.outlineColor = m.OutlineColor();
      d.params = glm::vec4(std::max(m.OutlineWidth(), 0.0f), m.Emission(), 0.0f, 0.0f);
      // The same test as Entry::outlined, which the sort put first. The count therefore describes
      // a prefix: with firstInstance 10 and two outlined members, the hulls are instances 10 and
      // 11.
      if (d.params.x > 0.0f) ++batch.outlineCount;
    }
    batch.instanceCount = static_cast<uint32_t>(_instances.size()) - batch.firstInstance;
    _batches.push_back(std::move(batch));
  }
}

}  // namespace Platform
