/*
 * Runs the whole showing as one routine: fade in, wait, fade out, callback. Both fades work out
 * the label's alpha from the countdown in _animTimer. A missing label only logs a warning; the
 * timing and the callback go on as usual.
 */
#include "meta/SystemErrorView.h"

#include <algorithm>
#include <utility>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"

namespace Project {

void SystemErrorView::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_messageText", _messageText); }

void SystemErrorView::SetMessageAlpha(float alpha) {
  Platform::UI::Text* text = _messageText.Get();
  if (!text) return;
  Platform::Color color = text->GetColor();
  color.a = alpha;
  text->SetColor(color);
}

void SystemErrorView::Show(std::function<void()> onFinishedCallback) {
  // Two showings at once would count down the same _animTimer and fight over the alpha.
  StopAllRoutines();
  if (!_messageText.Get())
    Platform::Log::Warningf("SystemErrorView on '{}': no message label (_messageText); nothing is shown",
                            GetNode()->PathName());
  StartRoutine(CoShow(std::move(onFinishedCallback)));
}

Platform::Routine SystemErrorView::CoShow(std::function<void()> onFinishedCallback) {
  SetMessageAlpha(0.0f);
  _animTimer = FADE_DURATION;
  while (true) {
    co_await Platform::WaitFrame();
    // Stopping at zero makes the last step land on exactly full alpha. With 0.4 of the 0.5 seconds
    // left, alpha is 0.1 / 0.5 = 0.2; the fade out gives 0.8 at the same point.
    _animTimer = std::max(0.0f, _animTimer - Platform::Time::DeltaTime());
    SetMessageAlpha((FADE_DURATION - _animTimer) / FADE_DURATION);
    if (_animTimer <= 0.0f) break;
  }
  co_await Platform::WaitSeconds(VISIBLE_DURATION);
  _animTimer = FADE_DURATION;
  while (true) {
    co_await Platform::WaitFrame();
    _animTimer = std::max(0.0f, _animTimer - Platform::Time::DeltaTime());
    SetMessageAlpha(1.0f - (FADE_DURATION - _animTimer) / FADE_DURATION);
    if (_animTimer <= 0.0f) break;
  }
  if (onFinishedCallback) onFinishedCallback();
}

}  // namespace Project
