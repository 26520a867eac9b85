#pragma once
// The shop panel: four tabs (hands, bracelets, arrows, rare) over one another, the chosen one in
// front, and a close button. Every tap of the panel reaches the scene through one callback.
#include <string_view>
#include <vector>

#include "data/ItemType.h"
#include "meta/ShopEvent.h"
#include "meta/ShopTabView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "vorn/util/SpriteCache.h"

namespace Project {

class CommonData;
class ShopItemTabView;

class ShopView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "ShopView";
  static constexpr int TAB_ID_HAND = 0;
  static constexpr int TAB_ID_BRACELET = 1;
  static constexpr int TAB_ID_ARROW = 2;
  static constexpr int TAB_ID_RARE = 3;
  static constexpr int TAB_NUMBER = 4;
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize(const CommonData& commonData, Vorn::SpriteCache* ingameSpriteCache, ShopEventCallback callback);
  // Every tab rebuilt; the rare tab comes to the front when the item is a rare one.
  void Refresh(ItemType itemType, int itemId, const CommonData& commonData, bool keepCurrentPage);
  // Every tab rebuilt on its current page (the coins changed).
  void RefreshBadge(const CommonData& commonData);
  void ActivateTab(int tabId);
  void SelectItem(ItemType itemType, int itemId);
  int GetUnlockRandomPrice(ItemType itemType) const;

  ShopTabView* CurrentTab() const { return _currentTabView.Get(); }
  ShopItemTabView* ItemTab(int tabId) const;
  Platform::UI::Button* CloseButton() const { return _closeButton.Get(); }

 private:
  Platform::Ref<Platform::UI::Button> _closeButton;
  std::vector<Platform::Ref<ShopTabView>> _tabViews;
  ShopEventCallback _onShopEventCallback;
  Platform::Ref<ShopTabView> _currentTabView;
};

}  // namespace Project
