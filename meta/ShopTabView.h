#pragma once
// One tab of the shop panel: its button in the tab row and whatever the tab shows. The panel brings
// the chosen tab to the front.
#include <string_view>

#include "meta/ShopEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace Project {

class ShopTabView : public Platform::Component {
 public:
  void ReadFields(Platform::FieldReader& fields) override;

  // Called as the tab comes to the front and as another does; nothing to do by default.
  virtual void ActivateTab() {}
  virtual void DeactivateTab() {}

  int TabId() const { return _tabId; }
  Platform::UI::Button* TabButton() const { return _tabButton.Get(); }
  const ShopEventCallback& OnShopEventCallback() const { return _shopEventCallback; }
  void SetOnShopEventCallback(ShopEventCallback callback) { _shopEventCallback = std::move(callback); }

 protected:
  // Remembers the id and the callback, and has the tab button raise SelectTab with the id.
  void InitializeTab(int tabId, ShopEventCallback callback);

 private:
  Platform::Ref<Platform::UI::Button> _tabButton;
  int _tabId = 0;
  ShopEventCallback _shopEventCallback;
};

}  // namespace Project
