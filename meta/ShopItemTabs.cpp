/*
 * Feeds four shop tabs from the play data. Three of them differ only in the item kind they give
 * when initialized; their refresh passes no kind, so initialization has to come first. The rare
 * tab builds its own list of offers instead, afresh on both initialization and refresh, and hands
 * it to the shared paging code with the badge flag and the bonus coin amount.
 */
#include "meta/ShopItemTabs.h"

#include <algorithm>

#include "data/CommonData.h"
#include "data/IngameRule.h"

namespace Project {

void ShopHandTabView::Initialize(int tabId, const CommonData& commonData, Vorn::SpriteCache* ingameSpriteCache,
                                 ShopEventCallback callback) {
  InitializeCommonTab(tabId, commonData, ingameSpriteCache, std::move(callback), ItemType::Hand);
}
void ShopHandTabView::Refresh(const CommonData& commonData, bool keepCurrentPage) {
  RefreshCommonTab(commonData, keepCurrentPage);
}

void ShopBraceletTabView::Initialize(int tabId, const CommonData& commonData, Vorn::SpriteCache* ingameSpriteCache,
                                     ShopEventCallback callback) {
  InitializeCommonTab(tabId, commonData, ingameSpriteCache, std::move(callback), ItemType::Bracelet);
}
void ShopBraceletTabView::Refresh(const CommonData& commonData, bool keepCurrentPage) {
  RefreshCommonTab(commonData, keepCurrentPage);
}

void ShopArrowTabView::Initialize(int tabId, const CommonData& commonData, Vorn::SpriteCache* ingameSpriteCache,
                                  ShopEventCallback callback) {
  InitializeCommonTab(tabId, commonData, ingameSpriteCache, std::move(callback), ItemType::Arrow);
}
void ShopArrowTabView::Refresh(const CommonData& commonData, bool keepCurrentPage) {
  RefreshCommonTab(commonData, keepCurrentPage);
}

// Starts from the owned and worn marks of the catalogue list, then adds an offer to each locked
// item that has a row in the rare item table. The badge flag is cleared first, so the caller's
// earlier value never matters.
std::vector<ShopItem> ShopRareTabView::CreateRareShopData(const CommonData& commonData, bool& showBadge) {
  showBadge = false;
  std::vector<ShopItem> items = CreateShopItemData(commonData, ItemType::Unused, Rarity::Rare);
  for (ShopItem& item : items) {
    // Set before the early exits below, so owned items and items without an offer are pictured
    // too.
    item.AlwaysVisible = true;
    if (item.Unlocked) continue;
    const ShopRareItemData* row = commonData.ShopRareItemDataLoader.Get(item.ItemType(), item.Id());
    if (!row) continue;  // shown, but not for sale
    item.PriceType = static_cast<PriceType>(row->cost_type);
    item.Price = row->cost;
    if (item.PriceType == PriceType::Money) {
      // One affordable offer is enough: a cost of 300 lights the badge at 300 coins but not at
      // 299. A cost of 0 never does, as the cells treat it as no offer.
      if (row->cost > 0 && commonData.CoinNumber >= row->cost) showBadge = true;
    } else if (item.PriceType == PriceType::Video) {
      const auto& counts = commonData.ShopRareItemVideoViewCounts;
      // Id and kind must both match, so views recorded for hand 2 don't count towards bracelet 2.
      // No record means no views yet.
      const auto found = std::find_if(counts.begin(), counts.end(), [&item](const auto& record) {
        return record.ItemId == item.Id() && record.ItemType == static_cast<int>(item.ItemType());
      });
      item.ProgressForPrice = found != counts.end() ? found->ViewCount : 0;
    }
  }
  return items;
}

void ShopRareTabView::Initialize(int tabId, const CommonData& commonData, Vorn::SpriteCache* ingameSpriteCache,
                                 ShopEventCallback callback) {
  bool showBadge = false;
  const std::vector<ShopItem> items = CreateRareShopData(commonData, showBadge);
  // The 0 is the random unlock price, which this tab doesn't have. The list dies when this method
  // returns; the cells keep copies of their items.
  InitializeItemTabView(tabId, ingameSpriteCache, std::move(callback), ItemType::Unused, items, showBadge, 0,
                        IngameRule::SHOP_BONUS_COIN_NUMBER, commonData.CoinNumber);
}

void ShopRareTabView::Refresh(const CommonData& commonData, bool keepCurrentPage) {
  bool showBadge = false;
  const std::vector<ShopItem> items = CreateRareShopData(commonData, showBadge);
  RefreshItemTabView(items, keepCurrentPage, showBadge, 0, IngameRule::SHOP_BONUS_COIN_NUMBER, commonData.CoinNumber);
}

}  // namespace Project
