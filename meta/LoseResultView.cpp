/*
 * Fills in the lose screen's cause line and connects its background button to the next step.
 * SetCause and Initialize share no state, so they can be called in either order.
 */
#include "meta/LoseResultView.h"

#include <string>
#include <utility>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"

namespace Project {

void LoseResultView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_bgButton", _bgButton);
  fields.ReadRef("_causeText", _causeText);
}

std::string_view LoseResultView::CauseLine(LoseCause cause) {
  switch (cause) {
    case LoseCause::HostageHit: return "A hostage was hit";
    // Leaves the switch for the final return, so a value outside the enum also gets this line.
    case LoseCause::OutOfHitPoints: break;
  }
  return "Out of hit points";
}

void LoseResultView::SetCause(LoseCause cause) {
  if (Platform::UI::Text* text = _causeText.Get()) text->SetText(std::string(CauseLine(cause)));
}

void LoseResultView::Initialize(std::function<void()> onClickNextCallback) {
  Platform::UI::Button* button = _bgButton.Get();
  if (!button) {
    if (!_missingButtonWarned)
      Platform::Log::Warningf(
          "LoseResultView on '{}': no background button (_bgButton); the lose screen goes on "
          "without a tap",
          GetNode()->PathName());
    // Later calls on this view skip the log but still run the callback.
    _missingButtonWarned = true;
    if (onClickNextCallback) onClickNextCallback();
    return;
  }
  // Clearing first keeps repeated calls from stacking callbacks that would all run on one tap.
  button->RemoveAllListeners();
  if (onClickNextCallback) button->AddListener(std::move(onClickNextCallback));
}

}  // namespace Project
