/*
 * Turns the active mesh renderers into draw lists for one camera. Build filters each renderer by
 * mesh, layer, alpha and frustum, then offers it to TakeIntoRig; whatever that declines becomes an
 * entry, and the entries are sorted by key and folded into batches. A figure's place in the list
 * is kept in its RigInstance under a build number drawn from a count all queues share, so marks
 * left by one build mean nothing to the next.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Render.h"
#include "platform/render/RigMesh.h"

namespace Platform {
namespace {
constexpr uint64_t TRANSPARENT_BIT = 1ull << 40;

// Equal keys share a batch. The transparent bit outranks the rest while mesh ids stay below 2^39,
// so opaque batches sort first. Mesh id 5 with shading value 1 gives 11, or 2^40 + 11 when
// transparent.
uint64_t KeyOf(const Mesh& mesh, MeshRenderer::Shading shading, bool transparent) {
  return (transparent ? TRANSPARENT_BIT : 0ull) | (static_cast<uint64_t>(mesh.Id()) << 1) |
         static_cast<uint64_t>(shading);
}

void Fill(InstanceData& d, const MeshRenderer& r) {
  const Material& m = *r.GetSharedMaterial();
  d.model = r.GetNode()->LocalToWorldMatrix();
  d.color = m.MainColor();
  d.outlineColor = m.OutlineColor();
  d.params = glm::vec4(std::max(m.OutlineWidth(), 0.0f), m.Emission(), 0.0f, 0.0f);
}

// Every queue's builds are numbered apart, so a figure taken by one camera's list is taken afresh
// by the next.
uint64_t g_builds = 0;
}  // namespace

bool RenderQueue::TakeIntoRig(const MeshRenderer& r, float alpha) {
  const RigInstance* figure = r.GetRig();
  if (!figure || alpha < 1.0f) return false;  // see-through parts sort with the see-through batches
  const RigMesh& rig = figure->Rig();
  const int part = r.RigPart();
  // A renderer whose mesh or shading no longer matches the rig's falls back to the batches.
  if (part < 0 || part >= rig.PartCount() || r.GetMesh().get() != rig.PartMesh(part) ||
      r.GetShading() != rig.GetShading())
    return false;
  if (figure->queuedIn != _build) {
    figure->queuedIn = _build;
    // An index, not a pointer, because _rigs may reallocate as later figures are added.
    figure->queuedAt = static_cast<uint32_t>(_rigs.size());
    RigDraw& draw = _rigs.emplace_back();
    draw.mesh = rig.GetMesh();
    draw.shading = rig.GetShading();
    draw.firstPart = static_cast<uint32_t>(_rigParts.size());
    draw.partCount = static_cast<uint32_t>(rig.PartCount());
    _rigParts.resize(_rigParts.size() + draw.partCount, InstanceData{});  // params.z 0: not drawn
  }
  RigDraw& draw = _rigs[figure->queuedAt];
  InstanceData& d = _rigParts[draw.firstPart + static_cast<uint32_t>(part)];
  Fill(d, r);
  // Must follow Fill, which writes 0 here; 1 marks the part as drawn.
  d.params.z = 1.0f;
  ++_rigPartsTaken;
  draw.outlined = draw.outlined || d.params.x > 0.0f;
  return true;
}

void RenderQueue::Build(const Camera& camera, LayerSelection selection) {
  _entries.clear();
  _batches.clear();
  _instances.clear();
  _rigs.clear();
  _rigParts.clear();
  _rigPartsTaken = 0;
  // Counting up before use makes the first build 1, so a new figure's queuedIn of 0 never matches.
  _build = ++g_builds;
  const Frustum frustum = Frustum::FromViewProjection(camera.ViewProjectionMatrix());
  const uint32_t cullingMask = camera.CullingMask();
  const glm::vec3 eye = camera.GetNode()->Position();
  // Pixels one unit spans at unit distance (perspective) or anywhere (orthographic).
  const float halfHeight = static_cast<float>(camera.PixelRect().w) * 0.5f;
  const float pixelsPerUnit = camera.Orthographic()
                                  ? halfHeight / camera.OrthographicSize()
                                  : halfHeight / std::tan(camera.FieldOfView() * 0.5f * Math::DEG2RAD);
  const auto& renderers = MeshRenderer::Active();
  for (uint32_t i = 0; i < renderers.size(); ++i) {
    const MeshRenderer* r = renderers[i];
    const MeshPtr& own = r->GetMesh();
    if (!own) continue;
    const int layer = r->GetNode()->Layer();
    // The range test comes first because shifting by a negative or too large count is undefined.
    if (layer < 0 || layer > 31 || !((cullingMask >> layer) & 1u)) continue;
    if ((layer == Render::MODEL_OVER_UI_LAYER) != (selection == LayerSelection::OverUi)) continue;
    const Material& m = *r->GetSharedMaterial();
    const float alpha = m.MainColor().w;
    if (alpha <= 0.0f) continue;  // fully faded: nothing to see, outline included
    Bounds b = r->GetBounds();
    // Widened by the outline, so a renderer just outside the view stays while its outline may
    // reach in.
    b.extents += glm::vec3(std::max(m.OutlineWidth(), 0.0f));
    if (!frustum.Intersects(b)) continue;
    if (TakeIntoRig(*r, alpha)) continue;
    const MeshPtr* mesh = &own;
    if (own->LowDetail()) {
      const float diameter = 2.0f * glm::length(b.extents);
      const float distance = camera.Orthographic() ? 1.0f : std::max(glm::length(b.center - eye), 1e-3f);
      // With a half height of 540 and a 60 degree field of view, one unit spans about 935 pixels
      // at distance 1, so a diameter of 1 at distance 20 gives about 47.
      const float pixels = diameter * pixelsPerUnit / distance;
      // At 47 pixels this takes one step (47 < 64, but not < 32); at 20 it takes two, if the mesh
      // has that many levels.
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
    // The renderer's index settles ties, since std::sort does not keep equal elements in order.
    return a.order < b.order;
  });

  for (size_t i = 0; i < _entries.size();) {
    DrawBatch batch;
    batch.mesh = *_entries[i].mesh;
    batch.shading = _entries[i].renderer->GetShading();
    batch.transparent = (_entries[i].key & TRANSPARENT_BIT) != 0;
    batch.firstInstance = batch.firstOutline = static_cast<uint32_t>(_instances.size());
    const uint64_t key = _entries[i].key;
    for (; i < _entries.size() && _entries[i].key == key; ++i) {
      InstanceData& d = _instances.emplace_back();
      Fill(d, *_entries[i].renderer);
      // The same test as Entry::outlined on the same width, so the count covers exactly the sorted
      // prefix: with firstInstance 10 and two outlined, the hull draw takes 10 and 11.
      if (d.params.x > 0.0f) ++batch.outlineCount;
    }
    batch.instanceCount = static_cast<uint32_t>(_instances.size()) - batch.firstInstance;
    _batches.push_back(std::move(batch));
  }
}

}  // namespace Platform
