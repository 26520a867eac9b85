/*
 * Ties one caller-supplied callback to the background button, or runs it on the spot when the
 * button is not there.
 */
#include "meta/LoseResultView.h"

#include <utility>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"

namespace Project {

void LoseResultView::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_bgButton", _bgButton); }

void LoseResultView::Initialize(std::function<void()> onClickNextCallback) {
  Platform::UI::Button* button = _bgButton.Get();
  if (!button) {
    // The flag holds back only the repeated warning; the callback still runs on each call.
    if (!_missingButtonWarned)
      Platform::Log::Warningf(
          "LoseResultView on '{}': no background button (_bgButton); the lose screen goes on "
          "without a tap",
          GetNode()->PathName());
    _missingButtonWarned = true;
    if (onClickNextCallback) onClickNextCallback();
    return;
  }
  // Cleared first, so a second Initialize does not make one tap run two callbacks.
  button->RemoveAllListeners();
  if (onClickNextCallback) button->AddListener(std::move(onClickNextCallback));
}

}  // namespace Project
