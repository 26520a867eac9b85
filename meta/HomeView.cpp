#include "meta/HomeView.h"

#include "platform/templates/FieldReader.h"

namespace Project {

void HomeView::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_bgButton", _bgButton); }

void HomeView::Initialize(std::function<void()> onClickNextCallback) {
  Platform::UI::Button* button = _bgButton.Get();
  if (!button) return;
  button->RemoveAllListeners();
  if (onClickNextCallback) button->AddListener(std::move(onClickNextCallback));
}

}  // namespace Project
