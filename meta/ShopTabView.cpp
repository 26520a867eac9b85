/*
 * Ties a tab's button to the shop callback, under the id the tab was given.
 */
#include "meta/ShopTabView.h"

#include "platform/templates/FieldReader.h"

namespace Project {

void ShopTabView::ReadFields(Platform::FieldReader& fields) { fields.ReadRef("_tabButton", _tabButton); }

void ShopTabView::InitializeTab(int tabId, ShopEventCallback callback) {
  _tabId = tabId;
  _shopEventCallback = std::move(callback);
  if (Platform::UI::Button* button = _tabButton.Get()) {
    // Without this, initializing again would raise the event twice per tap.
    button->RemoveAllListeners();
    button->AddListener([this] {
      // The copy stays alive even if the event replaces the stored callback.
      if (const ShopEventCallback raise = _shopEventCallback) raise(ShopEvent::SelectTab, _tabId, 0);
    });
  }
}

}  // namespace Project
