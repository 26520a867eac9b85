/*
 * Swings the needle along a sine and keeps the multiplier of the segment it last pointed into.
 * Initialize must run before the first UpdateCursor, as it records the middle of the swing and the
 * starting multiplier; UpdateCursor is then called once per frame.
 */
#include "meta/Roulette.h"

#include <cmath>
#include <glm/ext/scalar_constants.hpp>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

namespace Project {

void Roulette::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_cursor", _cursor);
  fields.ReadRefList("_rouletteHitAreas", _rouletteHitAreas);
}

void Roulette::Initialize() {
  Platform::Node* cursor = _cursor.Get();
  const RouletteHitArea* first = _rouletteHitAreas.empty() ? nullptr : _rouletteHitAreas.front().Get();
  if ((!cursor || !first) && !_warnedMissingParts) {
    Platform::Log::Warningf("Roulette on '{}': no {}; the bonus stays x{}", GetNode()->PathName(),
                            cursor ? "segments (_rouletteHitAreas)" : "needle (_cursor)",
                            first ? first->BonusCoef() : 1);
    _warnedMissingParts = true;
  }
  if (cursor) {
    // The layout must be settled first, or the position read below could be one from before the
    // needle was placed.
    if (const auto* rect = cursor->GetComponent<Platform::UI::RectTransform>()) rect->SyncLayout();
    _rouletteCursorBasePosition = cursor->LocalPosition();
  }
  _bonusCoef = first ? first->BonusCoef() : 1;
}

void Roulette::UpdateCursor() {
  _rouletteCursorTimer += Platform::Time::DeltaTime();
  Platform::Node* cursor = _cursor.Get();
  if (!cursor) return;
  // One full sine per duration: at 0.375 s of 1.5 the phase is pi/2 and the needle is 40 units
  // right of the middle, at 0.75 s it is back there, at 1.125 s 40 units left.
  const float phase = _rouletteCursorTimer * 2.0f * glm::pi<float>() / ROULETTE_CURSOR_MOVE_DURATION;
  glm::vec3 position = _rouletteCursorBasePosition;
  position.x += std::sin(phase) * ROULETTE_CURSOR_MOVE_HALF_WIDTH;
  cursor->SetLocalPosition(position);
  for (const auto& ref : _rouletteHitAreas) {
    const RouletteHitArea* area = ref.Get();
    // Segment edges are inclusive, so on a shared edge the segment earlier in the list wins.
    if (area && area->IsHitByLocalPosition(position)) {
      _bonusCoef = area->BonusCoef();
      return;
    }
  }
}

}  // namespace Project
