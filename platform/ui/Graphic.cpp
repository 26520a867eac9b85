/*
 * Holds what drawable interface elements share: colour state, access to the node's rectangle and
 * canvas, and hit testing. The short forms of HitTest and Populate look up the rectangle and pass
 * it to the virtual forms, which the tree walks can call directly.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

void Graphic::ReadFields(FieldReader& fields) {
  fields.Read("color", _color);
  fields.Read("raycastTarget", _raycastTarget);
}

void Graphic::Awake() { RectTransform::Ensure(GetNode()); }

RectTransform* Graphic::GetRectTransform() const {
  return GetNode() ? GetNode()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::GetCanvas() const { return GetNode() ? GetNode()->GetComponentInParent<Canvas>() : nullptr; }

bool Graphic::HitTest(glm::vec2 screenPoint) const {
  const RectTransform* rt = GetRectTransform();
  const Canvas* canvas = GetCanvas();
  return rt && canvas && HitTest(screenPoint, *canvas, rt->Rect());
}

// The point goes from screen to world to the node's own space, so the rectangle test follows the
// node's transform. An infinite or NaN result counts as a miss.
bool Graphic::HitTest(glm::vec2 screenPoint, const Canvas& canvas, const UIRect& rect) const {
  const glm::vec3 world = canvas.ScreenToWorldPoint(screenPoint);
  const glm::vec2 local(GetNode()->InverseTransformPoint(world));
  return std::isfinite(local.x) && std::isfinite(local.y) && rect.Contains(local);
}

void Graphic::Populate(UIMeshBuilder& mesh, float alpha) const {
  if (const RectTransform* rt = GetRectTransform()) PopulateMesh(mesh, rt->Rect(), alpha);
}

}  // namespace Platform::UI

namespace Platform::UI {

void Graphic::CopyStateFrom(const Component& original, const CloneContext& context) {
  Component::CopyStateFrom(original, context);
  // An original that is not a Graphic contributes nothing beyond the base class's copy.
  if (const auto* from = dynamic_cast<const Graphic*>(&original)) {
    _color = from->_color;
    _tint = from->_tint;
    _raycastTarget = from->_raycastTarget;
  }
}

}  // namespace Platform::UI
