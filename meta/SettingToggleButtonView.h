#pragma once
// An on/off switch made of two buttons: the on button lies over the off button, and whether it is
// shown is the state. Tapping the visible one flips the state and reports the new value.
#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace Project {

class SettingToggleButtonView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "SettingToggleButtonView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize(bool defaultValue, std::function<void(bool)> onToggleCallback);
  void OnClickOff();
  void OnClickOn();

  bool IsOn() const;
  Platform::UI::Button* OffButton() const { return _offButton.Get(); }
  Platform::UI::Button* OnButton() const { return _onButton.Get(); }

 private:
  void SetState(bool isOn);

  Platform::Ref<Platform::UI::Button> _offButton;
  Platform::Ref<Platform::UI::Button> _onButton;
  std::function<void(bool)> _onToggleCallback;
};

}  // namespace Project
