/*
 * Runs one showing of the clear screen: Initialize stores the callback, brings the tap line back
 * and hooks the background button to OnClickNext, which calls whatever callback is stored at that
 * moment. HideTapText lasts until the next Initialize.
 */
#include "meta/ClearResultView.h"

#include <utility>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

void ClearResultView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_bgButton", _bgButton);
  fields.ReadRef("_tapToStartText", _tapToStartText);
}

void ClearResultView::Initialize(std::function<void()> onClickNextCallback) {
  _onClickNextCallback = std::move(onClickNextCallback);
  if (Platform::UI::Text* tap = _tapToStartText.Get()) Vorn::SetActiveSafe(tap->GetNode(), true);
  Platform::UI::Button* button = _bgButton.Get();
  if (!button) {
    if (!_missingButtonWarned)
      Platform::Log::Warningf(
          "ClearResultView on '{}': no background button (_bgButton); the clear screen goes on "
          "without a tap",
          GetNode()->PathName());
    // The flag outlives this showing, so later ones go on without a second warning.
    _missingButtonWarned = true;
    OnClickNext();
    return;
  }
  // Listeners of an earlier showing would otherwise stay, and one tap would run OnClickNext twice.
  button->RemoveAllListeners();
  button->AddListener([this] { OnClickNext(); });
}

void ClearResultView::OnClickNext() {
  // The callback may show the view again with a new one; the call runs on a copy.
  if (std::function<void()> next = _onClickNextCallback) next();
}

void ClearResultView::HideTapText() {
  if (Platform::UI::Text* tap = _tapToStartText.Get()) Vorn::SetActiveSafe(tap->GetNode(), false);
}

}  // namespace Project
