/*
 * Works out an element's size and place from its parent's frame, its anchors, pivot and size
 * delta, and keeps the node's local position in step. Size queries recurse through the parents up
 * to a canvas and cache nothing. SyncLayout joins the two views of the placement: it compares the
 * node with the position and frame remembered at the last sync, then adopts the node's position or
 * rewrites it. Because queries sync first, even const calls can change the mutable state and move
 * the node.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Canvas.h"

namespace Platform::UI {
namespace {
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, glm::vec2 t) { return a + (b - a) * t; }
}  // namespace

void RectTransform::ReadFields(FieldReader& fields) {
  fields.Read("anchorMin", _anchorMin);
  fields.Read("anchorMax", _anchorMax);
  fields.Read("pivot", _pivot);
  fields.Read("sizeDelta", _sizeDelta);
  if (fields.Has("anchoredPosition")) {
    fields.Read("anchoredPosition", _anchoredPosition);
    _anchoredPositionSet = true;
  }
  // Shorthand for the common case of a fixed-size element: its size, whatever the anchors.
  if (fields.Has("size")) {
    glm::vec2 size{0.0f};
    fields.Read("size", size);
    _sizeDelta = size;  // resolved against the anchors in Awake, once the parent is known
    _sizeIsAbsolute = true;
  }
}

void RectTransform::Awake() {
  if (_sizeIsAbsolute) {
    // Until here _sizeDelta holds the full size. Converted once: 200 wide with anchors 0 and 1 in
    // a parent 1000 wide becomes 200 - 1000 = -800, which Size() turns back into 200.
    _sizeIsAbsolute = false;
    SetSize(_sizeDelta);
  }
  SyncLayout();
}

RectTransform* RectTransform::Ensure(Node* node) {
  if (!node) return nullptr;
  if (RectTransform* rt = node->GetComponent<RectTransform>()) return rt;
  return node->AddComponent<RectTransform>();
}

bool RectTransform::IsCanvasRoot() const { return GetNode() && GetNode()->GetComponent<Canvas>() != nullptr; }

RectTransform::Frame RectTransform::FrameFor(const Node* node) {
  for (const Node* n = node; n; n = n->Parent()) {
    // The canvas is tested first because its own size counts even when the node also has a
    // RectTransform. If nothing is found up to the root, the frame has zero size and the anchors
    // contribute nothing.
    if (const Canvas* c = n->GetComponent<Canvas>()) return {c->Size(), glm::vec2(0.5f)};
    if (const RectTransform* rt = n->GetComponent<RectTransform>()) return {rt->Size(), rt->_pivot};
  }
  return {};
}

glm::vec2 RectTransform::Size() const {
  if (const Node* n = GetNode()) {
    if (const Canvas* c = n->GetComponent<Canvas>()) return c->Size();
    return SizeIn(FrameFor(n->Parent()));
  }
  return _sizeDelta;
}

glm::vec2 RectTransform::SizeIn(const Frame& parent) const {
  return parent.size * (_anchorMax - _anchorMin) + _sizeDelta;
}

UIRect RectTransform::Rect() const {
  const glm::vec2 size = Size();
  const glm::vec2 pivot = IsCanvasRoot() ? glm::vec2(0.5f) : _pivot;
  return {-size * pivot, size};
}

UIRect RectTransform::RectIn(const Frame& parent) const {
  const glm::vec2 size = SizeIn(parent);
  return {-size * _pivot, size};
}

// Where the anchors put this pivot, measured from the parent's pivot. In a 1000 x 600 parent with
// a centred pivot, parentMin is (-500, -300); both anchors at (1, 1) give (500, 300), so an
// anchored position of (-20, -10) puts the node at (480, 290).
glm::vec2 RectTransform::AnchorReference(const Frame& parent) const {
  const glm::vec2 parentMin = -parent.size * parent.pivot;
  return parentMin + parent.size * Lerp(_anchorMin, _anchorMax, _pivot);
}

void RectTransform::WriteLocal(const Frame& parent) const {
  Node* n = GetNode();
  const glm::vec2 local = _anchoredPosition + AnchorReference(parent);
  // Layout is flat, so the node keeps its z.
  n->SetLocalPosition({local.x, local.y, n->LocalPosition().z});
  // Read back what the node stored, so the comparison in SyncLayout is exact.
  _syncedLocal = glm::vec2(n->LocalPosition());
  _syncedFrame = parent;
  _synced = true;
}

void RectTransform::SyncLayout() const {
  Node* n = GetNode();
  if (!n || IsCanvasRoot()) return;
  SyncLayout(FrameFor(n->Parent()));
}

void RectTransform::SyncLayout(const Frame& parent) const {
  Node* n = GetNode();
  if (!n) return;
  const glm::vec2 local(n->LocalPosition());
  // After a sync, a different local position means the node was moved; before the first one, the
  // node's position counts only if no anchored position was authored or set. This has to precede
  // the frame check below, or WriteLocal would overwrite the move.
  if (_synced ? local != _syncedLocal : !_anchoredPositionSet) {
    // The node was placed directly (by game code, or by the template's position): that is the truth.
    _anchoredPosition = local - AnchorReference(parent);
    _syncedLocal = local;
    _syncedFrame = parent;
    _synced = true;
    return;
  }
  if (!_synced || !(parent == _syncedFrame)) WriteLocal(parent);
}

glm::vec2 RectTransform::AnchoredPosition() const {
  SyncLayout();
  return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  _anchoredPosition = v;
  _anchoredPositionSet = true;
  if (GetNode() && !IsCanvasRoot()) WriteLocal(FrameFor(GetNode()->Parent()));
}

void RectTransform::SetAnchorMin(glm::vec2 v) { SetAnchors(v, _anchorMax); }
void RectTransform::SetAnchorMax(glm::vec2 v) { SetAnchors(_anchorMin, v); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  // Adopts a pending move of the node while the old anchors still apply; against the new ones it
  // would give a different anchored position. That value then stays and the node moves to the new
  // reference.
  SyncLayout();
  _anchorMin = min;
  _anchorMax = max;
  _anchoredPositionSet = true;
  if (GetNode() && !IsCanvasRoot()) WriteLocal(FrameFor(GetNode()->Parent()));
}

void RectTransform::SetPivot(glm::vec2 v) {
  SyncLayout();
  _pivot = v;
  _anchoredPositionSet = true;
  if (GetNode() && !IsCanvasRoot()) WriteLocal(FrameFor(GetNode()->Parent()));
}

// The node stays put, as its position does not depend on its own size; children see the changed
// frame at their next sync.
void RectTransform::SetSizeDelta(glm::vec2 v) { _sizeDelta = v; }

void RectTransform::SetSize(glm::vec2 size) {
  const Frame parent = GetNode() ? FrameFor(GetNode()->Parent()) : Frame{};
  _sizeDelta = size - parent.size * (_anchorMax - _anchorMin);
}

void RectTransform::GetWorldCorners(glm::vec3 (&corners)[4]) const {
  SyncLayout();
  const UIRect r = Rect();
  const Node* n = GetNode();
  const glm::vec2 lo = r.min, hi = r.Max();
  corners[0] = n->TransformPoint({lo.x, lo.y, 0.0f});
  corners[1] = n->TransformPoint({lo.x, hi.y, 0.0f});
  corners[2] = n->TransformPoint({hi.x, hi.y, 0.0f});
  corners[3] = n->TransformPoint({hi.x, lo.y, 0.0f});
}

Canvas* RectTransform::GetCanvas() const { return GetNode() ? GetNode()->GetComponentInParent<Canvas>() : nullptr; }

UIRect RectTransform::CanvasRect() const {
  glm::vec3 corners[4];
  GetWorldCorners(corners);
  const Canvas* canvas = GetCanvas();
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (const glm::vec3& c : corners) {
    // All four corners count because rotation can put an extreme at any of them. Without a canvas
    // the bounds stay in world space.
    const glm::vec3 p = canvas ? canvas->GetNode()->InverseTransformPoint(c) : c;
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  return UIRect::FromMinMax(lo, hi);
}

UIRect RectTransform::ScreenRect() const {
  const Canvas* canvas = GetCanvas();
  const UIRect r = CanvasRect();
  if (!canvas) return r;
  return UIRect::FromMinMax(canvas->CanvasToScreenPoint(r.min), canvas->CanvasToScreenPoint(r.Max()));
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
  const Canvas* canvas = GetCanvas();
  if (!canvas) return false;
  SyncLayout();
  const glm::vec3 world = canvas->ScreenToWorldPoint(screenPoint);
  localPoint = glm::vec2(GetNode()->InverseTransformPoint(world));
  // localPoint has been written even when a non-finite result makes this false.
  return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
  glm::vec2 local;
  return ScreenPointToLocalPoint(screenPoint, local) && Rect().Contains(local);
}

}  // namespace Platform::UI

namespace Platform::UI {

void RectTransform::CopyStateFrom(const Component& original, const CloneContext& context) {
  Component::CopyStateFrom(original, context);
  if (const auto* from = dynamic_cast<const RectTransform*>(&original)) {
    SetAnchors(from->AnchorMin(), from->AnchorMax());
    SetPivot(from->Pivot());
    SetSizeDelta(from->SizeDelta());
    // Set last: SetAnchors and SetPivot may sync and adopt the clone's own node position, which
    // this replaces.
    SetAnchoredPosition(from->AnchoredPosition());
  }
}

}  // namespace Platform::UI
