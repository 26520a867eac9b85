#pragma once
// A shop tab that lists items on pages: a scroll view of pages (the first page is also the template
// of the others), a dot per page, a badge on the tab, and a button at the bottom that unlocks a
// random locked item of the tab's kind, or (on the rare tab) gives bonus coins for a video.
#include <span>
#include <string_view>
#include <vector>

#include "data/ItemType.h"
#include "data/Rarity.h"
#include "data/ShopItem.h"
#include "meta/PageCircleView.h"
#include "meta/PageSnapScrollRect.h"
#include "meta/ShopPageView.h"
#include "meta/ShopTabView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimation.h"
#include "vorn/util/SpriteCache.h"

namespace Project {

class CommonData;

class ShopItemTabView : public ShopTabView {
 public:
  void ReadFields(Platform::FieldReader& fields) override;

  virtual void Initialize(int tabId, const CommonData& commonData, Vorn::SpriteCache* ingameSpriteCache,
                          ShopEventCallback callback) = 0;
  // Rebuilds the pages and the bottom button from the play data; keepCurrentPage false jumps to the
  // page of the worn item.
  virtual void Refresh(const CommonData& commonData, bool keepCurrentPage) = 0;

  void SelectItem(ItemType itemType, int itemId);
  // The random unlock's price as last shown (0: nothing left to unlock); the bonus amount on the rare tab.
  int GetUnlockRandomPrice() const { return _unlockRandomPrice; }
  // One item per catalogue row of that kind and rarity, in table order, marked owned and worn.
  static std::vector<ShopItem> CreateShopItemData(const CommonData& commonData, ItemType itemType, Rarity rarity);

  ItemType GetItemType() const { return _itemType; }
  int PageCount() const { return static_cast<int>(_pageViews.size()); }
  ShopPageView* PageView(int index) const;
  PageCircleView* PageCircle(int index) const;
  PageSnapScrollRect* ScrollRect() const { return _scrollRect.Get(); }
  Platform::Node* PageCircleParent() const { return _pageCircleParent.Get(); }
  Platform::UI::Image* Badge() const { return _badge.Get(); }
  Platform::UI::Button* UnlockRandomButton() const { return _unlockRandomButton.Get(); }
  Platform::UI::Button* UnlockRandomButtonLocked() const { return _unlockRandomButtonLocked.Get(); }
  Platform::UI::Image* UnlockRandomButtonBadge() const { return _unlockRandomButtonBadge.Get(); }
  Platform::UI::Text* UnlockRandomPriceText() const { return _unlockRandomPriceTextMesh.Get(); }
  // The thumbnail showing that item, on whichever page; null when it is not listed here.
  ShopThumbnail* FindThumbnail(ItemType itemType, int itemId, int* pageIndex = nullptr) const;

 protected:
  void InitializeItemTabView(int tabId, Vorn::SpriteCache* ingameSpriteCache, ShopEventCallback callback,
                             ItemType itemType, std::span<const ShopItem> items, bool showBadge, int unlockRandomPrice,
                             int bonusCoinNumber, int coinNumber);
  void RefreshItemTabView(std::span<const ShopItem> items, bool keepCurrentPage, bool showBadge, int unlockRandomPrice,
                          int bonusCoinNumber, int coinNumber);
  // What the hands, bracelets and arrows tabs share: their common items and the random unlock.
  void RefreshCommonTab(const CommonData& commonData, bool keepCurrentPage);
  void InitializeCommonTab(int tabId, const CommonData& commonData, Vorn::SpriteCache* ingameSpriteCache,
                           ShopEventCallback callback, ItemType itemType);

 private:
  void RefreshBottomButton(int unlockRandomPrice, int bonusCoinNumber, int coinNumber);
  void RebuildPages(size_t pageCount);
  void OnPageChanged(int viewPageIndex);
  void RaiseEvent(ShopEvent shopEvent);

  Platform::Ref<PageSnapScrollRect> _scrollRect;
  Platform::Ref<ShopPageView> _pageViewTemplate;
  Platform::Ref<Platform::Node> _pageCircleParent;
  Platform::Ref<PageCircleView> _pageCircleViewTemplate;
  Platform::Ref<Platform::UI::Image> _badge;
  Platform::Ref<Platform::UI::Button> _unlockRandomButton;
  Platform::Ref<Platform::UI::UIAnimation> _unlockRandomButtonAnimation;
  Platform::Ref<Platform::UI::Image> _unlockRandomButtonBadge;
  Platform::Ref<Platform::UI::Button> _unlockRandomButtonLocked;
  Platform::Ref<Platform::UI::Text> _unlockRandomPriceTextMesh;
  std::vector<Platform::Ref<ShopPageView>> _pageViews;
  std::vector<Platform::Ref<PageCircleView>> _pageCircleViews;
  Vorn::SpriteCache* _ingameSpriteCache = nullptr;
  ItemType _itemType = ItemType::Unused;
  int _unlockRandomPrice = 0;
};

}  // namespace Project
