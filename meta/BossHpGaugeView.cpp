/*
 * Shows a boss's hit points as a fill image placed above the boss. SetBossData must come first: it
 * sets the divisor, fills the gauge and positions it. SetCurrentHp then moves the fill to each new
 * value, animated while the node is active.
 */
#include "meta/BossHpGaugeView.h"

#include <algorithm>
#include <glm/common.hpp>

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "stage/Boss.h"

namespace Project {

void BossHpGaugeView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_gaugeImage", _gaugeImage);
  fields.ReadRef("_gameCamera", _gameCamera);
  fields.ReadRef("_canvas", _canvas);
}

void BossHpGaugeView::Initialize(Platform::Camera* gameCamera, Platform::UI::Canvas* canvas) {
  _gameCamera = gameCamera;
  _canvas = canvas;
}

void BossHpGaugeView::SetBossData(Boss* boss) {
  if (!boss) return;
  // An animation left from the previous boss would otherwise overwrite the full gauge.
  StopRoutine(_coSetCurrentHp);
  // A boss with no hit points still gets a gauge; the divisor must not be zero.
  _maxHp = std::max(1, boss->MaxHp());
  _hp = boss->MaxHp();
  if (Platform::UI::Image* gauge = _gaugeImage.Get()) gauge->SetFillAmount(1.0f);
  PlaceOver(boss->GetNode()->Position() + glm::vec3(0.0f, GAUGE_OFFSET_Y_AS_WORLD_POSITION, 0.0f));
}

// Converts world to screen to the parent's local space. It runs once per SetBossData, so the gauge
// does not follow a boss that moves later.
void BossHpGaugeView::PlaceOver(const glm::vec3& worldPoint) {
  Platform::Camera* camera = _gameCamera.Get();
  if (!camera) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(worldPoint);
  const glm::vec2 screenPoint(screen.x, screen.y);
  glm::vec2 local(0.0f);
  Platform::Node* parent = GetNode()->Parent();
  auto* parentRect = parent ? parent->GetComponent<Platform::UI::RectTransform>() : nullptr;
  if (parentRect && parentRect->GetCanvas()) {
    // A point that cannot be converted leaves the gauge where it was.
    if (!parentRect->ScreenPointToLocalPoint(screenPoint, local)) return;
  } else if (Platform::UI::Canvas* canvas = _canvas.Get()) {
    local = canvas->ScreenToCanvasPoint(screenPoint);
  } else {
    return;
  }
  GetNode()->SetLocalPosition(glm::vec3(local, 0.0f));
}

void BossHpGaugeView::SetCurrentHp(int hp) {
  // Two animations would fight over the fill. The new one starts from _hp, the value reached so
  // far, so the bar does not jump back.
  StopRoutine(_coSetCurrentHp);
  // The gauge node may be off (the boss hid it): show the value at once then.
  if (!GetNode()->ActiveInHierarchy()) {
    _hp = hp;
    if (Platform::UI::Image* gauge = _gaugeImage.Get())
      gauge->SetFillAmount(static_cast<float>(hp) / static_cast<float>(_maxHp));
    return;
  }
  _coSetCurrentHp = StartRoutine(CoSetCurrentHp(hp));
}

// With a maximum of 10, going from 10 to 4 gives 7 halfway, a fill of 0.7.
Platform::Routine BossHpGaugeView::CoSetCurrentHp(int hp) {
  const float start = static_cast<float>(_hp);
  const float end = static_cast<float>(hp);
  float timer = GAUGE_ANIM_DURATION;
  while (timer > 0.0f) {
    // Stopping at 0 makes the last mix factor exactly 1, so the bar ends on the target even after
    // a long frame.
    timer = std::max(0.0f, timer - Platform::Time::DeltaTime());
    const float value = glm::mix(start, end, (GAUGE_ANIM_DURATION - timer) / GAUGE_ANIM_DURATION);
    if (Platform::UI::Image* gauge = _gaugeImage.Get()) gauge->SetFillAmount(value / static_cast<float>(_maxHp));
    // Truncated to whole points: 6.7 is kept as 6, and an interrupted animation resumes from
    // there.
    _hp = static_cast<int>(value);
    co_await Platform::WaitFrame();
  }
  _hp = hp;
}

}  // namespace Project
