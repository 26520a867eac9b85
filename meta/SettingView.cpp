/*
 * Connects the two switches and the close button to the play data. Initialize gives each switch a
 * callback that writes the new value, marks the panel changed, saves, and only then gives
 * feedback. The close button saves whatever is still marked as changed before it calls
 * onCloseCallback.
 */
#include "meta/SettingView.h"

#include "data/CommonData.h"
#include "meta/SettingToggleButtonView.h"
#include "platform/templates/FieldReader.h"
#include "presentation/SoundManager.h"
#include "presentation/VibrationManager.h"

namespace Project {

void SettingView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_closeButton", _closeButton);
  fields.ReadRef("_soundToggleButton", _soundToggleButton);
  fields.ReadRef("_vibrationToggleButton", _vibrationToggleButton);
}

void SettingView::SetFeedback(std::function<void()> playTapSound, std::function<void()> vibrateShort) {
  _playTapSound = std::move(playTapSound);
  _vibrateShort = std::move(vibrateShort);
}

// A hook from SetFeedback replaces the sound manager; an empty one falls back to it. The two hooks
// are independent, so one can be set without the other.
void SettingView::PlayTapSound() const {
  if (_playTapSound)
    _playTapSound();
  else
    SoundManager::Instance().PlaySe(SoundId::Tap);
}

void SettingView::VibrateShort() const {
  if (_vibrateShort)
    _vibrateShort();
  else
    VibrationManager::Instance().Vibrate(Vorn::Extensions::Vibrations::Vibration::Type::Short);
}

// The flag drops only after a save, so closing the panel after a saved switch does not write
// again. Without commonData the flag stays up.
void SettingView::SaveIfChanged(CommonData* commonData) {
  if (!_isChanged || !commonData) return;
  // At once, not when the panel closes: a phone may end the game with the panel still open.
  commonData->SavePlayData();
  _isChanged = false;
}

void SettingView::Initialize(CommonData* commonData, std::function<void()> onCloseCallback) {
  _isChanged = false;
  if (Platform::UI::Button* close = _closeButton.Get()) {
    close->RemoveAllListeners();
    close->AddListener([this, commonData, onClose = std::move(onCloseCallback)] {
      SaveIfChanged(commonData);
      if (onClose) onClose();
    });
  }
  if (SettingToggleButtonView* sound = _soundToggleButton.Get()) {
    // With no play data the switch starts on and still works, but nothing is stored.
    sound->Initialize(commonData ? commonData->IsSoundOn : true, [this, commonData](bool isOn) {
      if (commonData) commonData->IsSoundOn = isOn;
      _isChanged = true;
      SaveIfChanged(commonData);
      // Sound just went off: a tap now would be the one sound the player asked not to hear.
      if (isOn) PlayTapSound();
    });
  }
  if (SettingToggleButtonView* vibration = _vibrationToggleButton.Get()) {
    vibration->Initialize(commonData ? commonData->IsVibrationOn : true, [this, commonData](bool isOn) {
      if (commonData) commonData->IsVibrationOn = isOn;
      // Must be set before SaveIfChanged, which returns at once while the flag is down.
      _isChanged = true;
      SaveIfChanged(commonData);
      if (isOn) VibrateShort();
      PlayTapSound();
    });
  }
}

}  // namespace Project
