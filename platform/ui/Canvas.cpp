/*
 * Keeps a process-wide list of enabled canvases, puts them in drawing order, and converts points
 * between screen pixels, canvas units and world space. OnEnable and OnDisable maintain the list;
 * GetActiveCanvases prunes and sorts it, and ForceUpdateCanvases lays the canvases out in that
 * order. The conversions all rest on ScreenSize and ScaleFactor, which are worked out afresh on
 * each call, so a resized screen or a new reference resolution takes effect at once.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/UIWalker.h"

namespace Platform::UI {
namespace {

// Canvases that are enabled on active nodes. Refs, because a world can go away under a test without
// telling every component; dead entries are dropped on the next walk.
std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> registry;
  return registry;
}

int SceneRank(const Scene* scene) {
  // With no world every scene ranks equal, and the tree order alone decides.
  if (!World::Exists()) return 0;
  World& w = World::Instance();
  for (size_t i = 0; i < w.SceneCount(); ++i)
    if (w.GetSceneAt(i) == scene) return static_cast<int>(i);
  // The scene that survives every change loads first but holds the overlays (the fader): last.
  return static_cast<int>(w.SceneCount());
}

int Depth(const Node* n) {
  int d = 0;
  for (; n->Parent(); n = n->Parent()) ++d;
  return d;
}

int SafeSiblingIndex(const Node* n) {
  // A tree not yet in any scene has no sibling order; it never draws, but never crash on it either.
  return n->Parent() || n->GetScene() ? n->SiblingIndex() : -1;
}

// Hierarchy order: scene order, then depth-first tree order.
bool HierarchyBefore(const Node* a, const Node* b) {
  if (a == b) return false;
  const int sa = SceneRank(a->GetScene()), sb = SceneRank(b->GetScene());
  if (sa != sb) return sa < sb;
  int da = Depth(a), db = Depth(b);
  const Node* x = a;
  const Node* y = b;
  // Lift the deeper node to the other's level: with depths 3 and 1, x climbs two parents. Both
  // then climb together until they share a parent, and those two siblings decide. Separate roots
  // stop the climb too, since both parents are null.
  while (da > db) {
    x = x->Parent();
    --da;
  }
  while (db > da) {
    y = y->Parent();
    --db;
  }
  if (x == y) return Depth(a) < Depth(b);  // an ancestor draws before what it holds
  while (x->Parent() != y->Parent()) {
    x = x->Parent();
    y = y->Parent();
  }
  return SafeSiblingIndex(x) < SafeSiblingIndex(y);
}

}  // namespace

void Canvas::ReadFields(FieldReader& fields) {
  fields.Read("sortOrder", _sortOrder);
  fields.ReadEnum("scaleMode", _scaleMode,
                  {{"Expand", CanvasScaleMode::Expand},
                   {"Shrink", CanvasScaleMode::Shrink},
                   {"MatchWidth", CanvasScaleMode::MatchWidth},
                   {"MatchHeight", CanvasScaleMode::MatchHeight}});
  fields.ReadEnum("renderMode", _renderMode,
                  {{"ScreenSpace", CanvasRenderMode::ScreenSpace}, {"WorldSpace", CanvasRenderMode::WorldSpace}});
  fields.ReadRef("worldCamera", _worldCamera);
  // Read into a copy, so a rejected size never reaches the member that ScaleFactor divides by.
  glm::vec2 r = _referenceResolution;
  fields.Read("referenceResolution", r);
  if (r.x <= 0 || r.y <= 0)
    fields.Error("referenceResolution", "must be positive");
  else
    _referenceResolution = r;
}

Camera* Canvas::WorldCamera() const {
  if (Camera* own = _worldCamera.Get()) return own;
  return Camera::Main();
}

void Canvas::SetWorldCamera(Camera* camera) { _worldCamera = camera; }

void Canvas::SetReferenceResolution(glm::vec2 r) {
  // A size that is not positive is ignored and the earlier one stays.
  if (r.x > 0 && r.y > 0) _referenceResolution = r;
}

void Canvas::OnEnable() {
  auto& reg = Registry();
  // A second entry would make the canvas be laid out twice.
  if (std::find(reg.begin(), reg.end(), Ref<Canvas>(this)) == reg.end()) reg.emplace_back(this);
}

void Canvas::OnDisable() {
  auto& reg = Registry();
  std::erase_if(reg, [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

glm::vec2 Canvas::ScreenSize() const {
  const glm::ivec2 s = Input::ScreenSize();
  // At least one pixel each way keeps ScaleFactor above zero, which Size and ScreenToCanvasPoint
  // divide by.
  return {static_cast<float>(std::max(s.x, 1)), static_cast<float>(std::max(s.y, 1))};
}

// A 1920x1080 screen with a 1280x1440 reference gives sx 1.5 and sy 0.75. Expand takes 0.75, so
// Size is 2560x1440 and the whole reference fits; Shrink takes 1.5, so Size is 1280x720 and stays
// within it.
float Canvas::ScaleFactor() const {
  const glm::vec2 screen = ScreenSize();
  const float sx = screen.x / _referenceResolution.x;
  const float sy = screen.y / _referenceResolution.y;
  switch (_scaleMode) {
    case CanvasScaleMode::Shrink: return std::max(sx, sy);
    case CanvasScaleMode::MatchWidth: return sx;
    case CanvasScaleMode::MatchHeight: return sy;
    case CanvasScaleMode::Expand:
    default: return std::min(sx, sy);
  }
}

glm::vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

glm::vec2 Canvas::ScreenToCanvasPoint(glm::vec2 screenPoint) const {
  // Canvas points count from the screen centre: at scale 1.5 on 1920x1080, pixel (1920, 1080)
  // becomes (640, 360).
  return (screenPoint - ScreenSize() * 0.5f) / ScaleFactor();
}

glm::vec2 Canvas::CanvasToScreenPoint(glm::vec2 canvasPoint) const {
  return ScreenSize() * 0.5f + canvasPoint * ScaleFactor();
}

glm::vec2 Canvas::WorldToScreenPoint(const glm::vec3& worldPoint) const {
  // Local z is dropped, so a point off the canvas plane lands straight along the node's z axis,
  // with no camera perspective. ScreenToWorldPoint returns it on the plane, not where it was.
  const glm::vec3 local = GetNode()->InverseTransformPoint(worldPoint);
  return CanvasToScreenPoint({local.x, local.y});
}

glm::vec3 Canvas::ScreenToWorldPoint(glm::vec2 screenPoint) const {
  return GetNode()->TransformPoint(glm::vec3(ScreenToCanvasPoint(screenPoint), 0.0f));
}

bool Canvas::DrawsBefore(const Canvas* a, const Canvas* b) {
  if (a->_sortOrder != b->_sortOrder) return a->_sortOrder < b->_sortOrder;
  return HierarchyBefore(a->GetNode(), b->GetNode());
}

// The result holds raw pointers, so use it before a canvas can be destroyed.
void Canvas::GetActiveCanvases(std::vector<Canvas*>& out) {
  out.clear();
  auto& reg = Registry();
  std::erase_if(reg, [](const Ref<Canvas>& r) { return !r; });
  for (const auto& r : reg)
    if (Canvas* c = r.Get(); c->IsActiveAndEnabled()) out.push_back(c);
  // Insertion sort: a handful of canvases, nearly always already in order, and no allocation.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t k = i; k > 0 && DrawsBefore(out[k], out[k - 1]); --k) std::swap(out[k], out[k - 1]);
}

void Canvas::ForceUpdateCanvases() {
  std::vector<Canvas*> canvases;
  GetActiveCanvases(canvases);
  // The loop runs over a snapshot, so layout may enable or disable canvases without disturbing the
  // walk.
  for (Canvas* c : canvases) UIWalker::Layout(*c);
}

}  // namespace Platform::UI
