#pragma once
// The settings panel: the sound and vibration switches and a close button. A switch applies at once
// (the sound and vibration managers read the play data on every call); the play data is saved when
// the panel closes after a change, so the switches survive a restart.
#include <functional>
#include <string_view>

#include "meta/SettingToggleButtonView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace Project {

class CommonData;

class SettingView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "SettingView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // commonData must outlive the panel (the scene manager's play data does).
  void Initialize(CommonData* commonData, std::function<void()> onCloseCallback);

  bool IsChanged() const { return _isChanged; }
  Platform::UI::Button* CloseButton() const { return _closeButton.Get(); }
  SettingToggleButtonView* SoundToggleButton() const { return _soundToggleButton.Get(); }
  SettingToggleButtonView* VibrationToggleButton() const { return _vibrationToggleButton.Get(); }

  // The feedback of a switch: the tap sound and the short buzz, unless something else (a test) wants
  // to hear them.
  void SetFeedback(std::function<void()> playTapSound, std::function<void()> vibrateShort);

 private:
  void SaveIfChanged(CommonData* commonData);
  void PlayTapSound() const;
  void VibrateShort() const;

  std::function<void()> _playTapSound;
  std::function<void()> _vibrateShort;
  Platform::Ref<Platform::UI::Button> _closeButton;
  Platform::Ref<SettingToggleButtonView> _soundToggleButton;
  Platform::Ref<SettingToggleButtonView> _vibrationToggleButton;
  bool _isChanged = false;
};

}  // namespace Project
