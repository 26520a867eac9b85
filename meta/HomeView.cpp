/*
 * Wires the background button to the start callback and switches between inviting the start and
 * explaining why there is none. ShowErrorLine derives both states from the text alone: it sets the
 * invitation's visibility and the button's interactable flag together, and OffersStart reads that
 * flag back. Initialize replaces only the listener, so an error state outlasts it until
 * ShowErrorLine gets an empty text.
 */
#include "meta/HomeView.h"

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace Project {

void HomeView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_bgButton", _bgButton);
  fields.ReadRef("_tapToStart", _tapToStart);
}

void HomeView::Initialize(std::function<void()> onClickNextCallback) {
  Platform::UI::Button* button = _bgButton.Get();
  if (!button) return;
  button->RemoveAllListeners();
  if (onClickNextCallback) button->AddListener(std::move(onClickNextCallback));
}

void HomeView::ShowErrorLine(const std::string& text) {
  // Rare, so built on first use rather than kept in every home screen's template.
  if (!_errorLine && !text.empty()) {
    Platform::Node* node = Platform::Node::Create("ErrorLine", GetNode());
    auto* rect = node->AddComponent<Platform::UI::RectTransform>();
    // Spans 5% to 95% of the parent's width, centred on 40% of its height. The width delta of 0
    // keeps that span, and 160 is the line's height.
    rect->SetAnchors({0.05f, 0.4f}, {0.95f, 0.4f});
    rect->SetSizeDelta({0.0f, 160.0f});
    auto* line = node->AddComponent<Platform::UI::Text>();
    line->SetFontSize(44.0f);
    line->SetAlignment(Platform::UI::TextAnchor::MiddleCenter);
    line->SetWrap(true);
    line->SetColor({1.0f, 0.9f, 0.3f, 1.0f});
    line->SetOutline(true, {0.25f, 0.05f, 0.05f, 1.0f}, 5.0f);
    line->SetRaycastTarget(false);
    _errorLine = line;
  }
  if (Platform::UI::Text* line = _errorLine.Get()) {
    line->SetText(text);
    line->GetNode()->SetActive(!text.empty());
  }
  const bool offered = text.empty();
  if (Platform::UI::Text* invitation = _tapToStart.Get()) invitation->GetNode()->SetActive(offered);
  if (Platform::UI::Button* button = _bgButton.Get()) button->SetInteractable(offered);
}

bool HomeView::OffersStart() const {
  const Platform::UI::Button* button = _bgButton.Get();
  return button && button->IsInteractable() && GetNode()->ActiveInHierarchy();
}

}  // namespace Project
