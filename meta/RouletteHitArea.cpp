#include "meta/RouletteHitArea.h"

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace Project {

void RouletteHitArea::ReadFields(Platform::FieldReader& fields) {
  fields.Read("_bonusCoef", _bonusCoef, Platform::AtLeast(0));
  fields.ReadObject(
      "_boxCollider",
      [this](Platform::FieldReader& box) {
        box.Read("offset", _boxCollider.offset);
        box.Read("size", _boxCollider.size);
      },
      "RouletteHitArea _boxCollider");
  if (_boxCollider.size.x < 0.0f || _boxCollider.size.y < 0.0f)
    fields.Error("_boxCollider", "the box's size must not be negative");
}

bool RouletteHitArea::IsHitByLocalPosition(const glm::vec3& cursorLocalPosition) const {
  const Platform::Node* node = GetNode();
  // The layout may not have placed the segment yet (it is placed when first drawn or asked).
  if (const auto* rect = node->GetComponent<Platform::UI::RectTransform>()) rect->SyncLayout();
  const float px = node->LocalPosition().x;
  const float sx = node->LocalScale().x;
  const float centre = px + sx * _boxCollider.offset.x;
  const float halfWidth = sx * _boxCollider.size.x * 0.5f;
  // A mirrored segment (negative scale) still covers the same span.
  const float lo = centre - (halfWidth < 0.0f ? -halfWidth : halfWidth);
  const float hi = centre + (halfWidth < 0.0f ? -halfWidth : halfWidth);
  return lo <= cursorLocalPosition.x && cursorLocalPosition.x <= hi;
}

}  // namespace Project
