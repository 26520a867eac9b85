#pragma once
// The black fader used for every scene change: a full-screen image whose alpha runs from 0 to 1
// (Show) or from where it is back to 0 (Hide) over FADE_TIME, then calls back once.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace Project {

class Transition : public Platform::Component {
 public:
  static constexpr float FADE_TIME = 0.2f;

  void ReadFields(Platform::FieldReader& fields) override;
  void Update() override;

  // Fades to black; a fade already running is replaced (its callback never runs).
  void Show(std::function<void()> onFinishedCallback);
  // Fades back from the current alpha.
  void Hide(std::function<void()> onFinishedCallback);

  bool IsShow() const { return _isShow; }
  float Timer() const { return _timer; }
  Platform::UI::Image* GetImage() const { return _image.Get(); }
  void SetImage(Platform::UI::Image* image) { _image = image; }

 private:
  void SetAlpha(float alpha);

  Platform::Ref<Platform::UI::Image> _image;
  bool _isShow = false;
  float _timer = 0.0f;
  std::function<void()> _onFinishedCallback;
};

}  // namespace Project
