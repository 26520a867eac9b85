#pragma once
// A short message over the game that fades in, stays a second and fades out again.
#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace Project {

class SystemErrorView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "SystemErrorView";
  static constexpr float FADE_DURATION = 0.5f;
  static constexpr float VISIBLE_DURATION = 1.0f;
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // Starts the message over from transparent (a showing still running is dropped, its callback with
  // it); onFinishedCallback runs once the message has faded out. Only the label's alpha changes.
  void Show(std::function<void()> onFinishedCallback);

  Platform::UI::Text* MessageText() const { return _messageText.Get(); }
  float AnimTimer() const { return _animTimer; }

 private:
  Platform::Routine CoShow(std::function<void()> onFinishedCallback);
  void SetMessageAlpha(float alpha);

  Platform::Ref<Platform::UI::Text> _messageText;
  float _animTimer = 0.0f;
};

}  // namespace Project
