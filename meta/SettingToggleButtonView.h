#pragma once
// An on/off switch made of two buttons: the on button lies over the off button, and whether it is
// shown is the state. Tapping the visible one flips the state and reports the new value. Beside it,
// an icon for each state (a struck-out speaker when muted): the switch's word alone is easy to miss.
#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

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
  Platform::UI::Image* OnIcon() const { return _onIcon.Get(); }
  Platform::UI::Image* OffIcon() const { return _offIcon.Get(); }

 private:
  void SetState(bool isOn);

  Platform::Ref<Platform::UI::Button> _offButton;
  Platform::Ref<Platform::UI::Button> _onButton;
  Platform::Ref<Platform::UI::Image> _onIcon;
  Platform::Ref<Platform::UI::Image> _offIcon;
  std::function<void(bool)> _onToggleCallback;
};

}  // namespace Project
