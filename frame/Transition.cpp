#include "frame/Transition.h"

#include <algorithm>

#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"

namespace Project {
namespace {
constexpr float TIMER_EPSILON = 1e-5f;
}  // namespace

void Transition::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_image", _image); }

void Transition::Show(std::function<void()> onFinishedCallback) {
  _isShow = true;
  _timer = FADE_TIME;
  _onFinishedCallback = std::move(onFinishedCallback);
  if (auto* image = _image.Get()) {
    image->SetEnabled(true);
    SetAlpha(0.0f);
  }
}

void Transition::Hide(std::function<void()> onFinishedCallback) {
  _isShow = false;
  _timer = FADE_TIME;
  _onFinishedCallback = std::move(onFinishedCallback);
}

void Transition::SetAlpha(float alpha) {
  auto* image = _image.Get();
  if (!image) return;
  Platform::Color c = image->GetColor();
  c.a = alpha;  // only the alpha moves; the colour stays as authored
  image->SetColor(c);
}

void Transition::Update() {
  if (_timer <= 0.0f) return;
  float t = _timer - Platform::Time::DeltaTime();
  // Twelve float steps of 1/60 s fall short of 0.2 s by a rounding error; a fade must still take
  // exactly twelve frames at 60 fps.
  if (t < TIMER_EPSILON) t = std::min(t, 0.0f);
  _timer = std::max(t, 0.0f);
  SetAlpha(_isShow ? 1.0f - _timer / FADE_TIME : _timer / FADE_TIME);
  if (t <= 0.0f) {
    if (!_isShow)
      if (auto* image = _image.Get()) image->SetEnabled(false);
    // Copied first: the callback may start the next fade, which replaces the stored one.
    auto callback = _onFinishedCallback;
    if (callback) callback();
  }
}

}  // namespace Project
