/*
 * An on/off switch made of two buttons and two icons. The state is not stored separately: SetState
 * writes it into the active flags of the nodes, and IsOn reads it back from the on button. Clicks
 * go through SetState first and then tell the callback the new value.
 */
#include "meta/SettingToggleButtonView.h"

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

void SettingToggleButtonView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_offButton", _offButton);
  fields.ReadRef("_onButton", _onButton);
  fields.ReadRef("_onIcon", _onIcon);
  fields.ReadRef("_offIcon", _offIcon);
}

void SettingToggleButtonView::Initialize(bool defaultValue, std::function<void(bool)> onToggleCallback) {
  _onToggleCallback = std::move(onToggleCallback);
  if (Platform::UI::Button* off = _offButton.Get()) {
    off->RemoveAllListeners();
    off->AddListener([this] { OnClickOff(); });
  }
  if (Platform::UI::Button* on = _onButton.Get()) {
    on->RemoveAllListeners();
    on->AddListener([this] { OnClickOn(); });
  }
  // Goes through SetState alone, so setting the starting value does not fire the callback.
  SetState(defaultValue);
}

// Reports off when there is no on button, whatever was last set.
bool SettingToggleButtonView::IsOn() const {
  const Platform::UI::Button* on = _onButton.Get();
  return on && on->GetNode()->ActiveSelf();
}

void SettingToggleButtonView::SetState(bool isOn) {
  if (Platform::UI::Button* on = _onButton.Get()) Vorn::SetActiveSafe(on->GetNode(), isOn);
  if (Platform::UI::Image* icon = _onIcon.Get()) Vorn::SetActiveSafe(icon->GetNode(), isOn);
  if (Platform::UI::Image* icon = _offIcon.Get()) Vorn::SetActiveSafe(icon->GetNode(), !isOn);
}

// The off button is pressed to leave the off state, so it switches on; OnClickOn is the reverse.
// The state changes before the callback, so IsOn already gives the new value there.
void SettingToggleButtonView::OnClickOff() {
  SetState(true);
  if (_onToggleCallback) _onToggleCallback(true);
}

void SettingToggleButtonView::OnClickOn() {
  SetState(false);
  if (_onToggleCallback) _onToggleCallback(false);
}

}  // namespace Project
