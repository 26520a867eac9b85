/*
 * Moves the coin's node frame by frame along a straight line whose two ends are read once, when
 * the flight begins.
 */
#include "meta/CoinEffectCoin.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "vorn/util/EasingUtility.h"

namespace Project {

void CoinEffectCoin::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_target", _target); }

void CoinEffectCoin::Play(std::function<void(CoinEffectCoin*)> onFinishCallback) {
  // A flight still under way is dropped, and its finish callback is not called.
  StopAllRoutines();
  StartRoutine(CoPlay(std::move(onFinishCallback)));
}

Platform::Routine CoinEffectCoin::CoPlay(std::function<void(CoinEffectCoin*)> onFinishCallback) {
  Platform::Node* node = GetNode();
  _startPosition = node->Position();
  // Without a target the coin stays where it is and simply ends on time.
  Platform::Node* target = _target.Get();
  _endPosition = target ? target->Position() : _startPosition;
  float timer = ANIM_DURATION;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - Platform::Time::DeltaTime());
    // Quadratic easing: at half time 0.5 becomes 0.25, a quarter of the way.
    const float t = std::clamp(Vorn::EasingUtility::EaseInQuad(1.0f - timer / ANIM_DURATION), 0.0f, 1.0f);
    node->SetPosition(_startPosition + (_endPosition - _startPosition) * t);
    co_await Platform::WaitFrame();
  }
  node->SetPosition(_endPosition);
  // Comes last because CoinEffectManager's callback destroys this coin's node.
  if (onFinishCallback) onFinishCallback(this);
}

}  // namespace Project
