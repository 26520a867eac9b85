/*
 * Turns taps on the shop panel into changes of the play data, the world and the view. Open hands
 * the panel a callback, and OnShopEvent sends each tap to the method for it. Coin purchases check
 * the price, give the item, take the coins, then save, all in one call. Video purchases and bonus
 * coins are split in two: one method opens the ad, and the matching reward method does the work
 * when the ad answers. The view may be missing at that point, so it is fetched anew and tested
 * before use.
 */
#include "meta/ShopFlow.h"

#include <algorithm>

#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "data/remote/FirebaseController.h"
#include "meta/IngameView.h"
#include "meta/ShopView.h"
#include "platform/device/Log.h"
#include "presentation/SoundManager.h"

namespace Project {

namespace {

// Item types reach the shop as plain ints in p0 and are cast without a check, so a purchase tests
// the kind here before it touches the inventory.
bool IsItemKind(ItemType itemType) {
  return itemType == ItemType::Hand || itemType == ItemType::Bracelet || itemType == ItemType::Arrow;
}

void PlaySe(SoundId id) { SoundManager::Instance().PlaySe(id); }

// Gives a pointer into the play data so that UnlockRandom can raise the counter in place. Null
// means the kind has no random unlock, and the caller stops there.
int* UnlockLevel(CommonData& data, ItemType itemType) {
  switch (itemType) {
    case ItemType::Hand: return &data.ShopUnlockRandomLevelHand;
    case ItemType::Bracelet: return &data.ShopUnlockRandomLevelBracelet;
    case ItemType::Arrow: return &data.ShopUnlockRandomLevelArrow;
    default: return nullptr;
  }
}

}  // namespace

// _self owns a small pointer object, not the flow itself. No strong copy is kept elsewhere, so
// destroying the flow expires the weak copies held by callbacks, and their lock() then yields
// null.
ShopFlow::ShopFlow(CommonData& commonData, Platform::Ref<IngameView> view, IShopWorld& world)
    : _commonData(commonData), _view(view), _world(world), _self(std::make_shared<ShopFlow*>(this)) {}

IngameView* ShopFlow::View() const { return _view.Get(); }

// Without a view nothing changes: the shop does not count as open and the banner stays as it was.
void ShopFlow::Open() {
  IngameView* view = View();
  if (!view) return;
  _isOpen = true;
  // The callback is stored outside the flow and may outlive it, so it captures the weak pointer
  // and not this.
  view->OpenShop(_commonData, [weak = std::weak_ptr<ShopFlow*>(_self)](ShopEvent shopEvent, int p0, int p1) {
    if (const auto self = weak.lock()) (*self)->OnShopEvent(shopEvent, p0, p1);
  });
  PlaySe(SoundId::Tap);
  _world.SetBannerShown(false);
}

// The flag, the sound and the banner do not depend on the view. If the view went away while the
// shop was open, the banner hidden by Open still comes back.
void ShopFlow::Close() {
  _isOpen = false;
  if (IngameView* view = View()) {
    view->CloseShop();
    view->HideClearResultEffect();
    // Coins may have been spent or won while the panel was open, so the badge is worked out again
    // from the current play data.
    view->RefreshShopBadge(_commonData);
  }
  PlaySe(SoundId::Tap);
  _world.SetBannerShown(true);
}

void ShopFlow::OnShopEvent(ShopEvent shopEvent, int p0, int p1) {
  switch (shopEvent) {
    case ShopEvent::Closed: Close(); break;
    case ShopEvent::SelectTab: {
      // Any tab id other than the bracelet and arrow ones counts as a hand tab, so there is always
      // a valid kind to look up the worn item for.
      const ItemType itemType = p0 == ShopView::TAB_ID_BRACELET ? ItemType::Bracelet
                                : p0 == ShopView::TAB_ID_ARROW  ? ItemType::Arrow
                                                                : ItemType::Hand;
      const int selectedId = itemType == ItemType::Bracelet ? _commonData.SelectedBraceletId
                             : itemType == ItemType::Arrow  ? _commonData.SelectedArrowId
                                                            : _commonData.SelectedHandId;
      if (IngameView* view = View()) view->SelectShopTab(p0, itemType, selectedId);
      PlaySe(SoundId::Tap);
      break;
    }
    case ShopEvent::SelectHand: Select(ItemType::Hand, p0); break;
    case ShopEvent::SelectBracelet: Select(ItemType::Bracelet, p0); break;
    case ShopEvent::SelectArrow: Select(ItemType::Arrow, p0); break;
    case ShopEvent::UnlockRandom: UnlockRandom(p0); break;
    case ShopEvent::BonusCoin: BonusCoin(); break;
    case ShopEvent::ClickVideo: ViewVideo(p0, p1); break;
    case ShopEvent::ClickBuy: BuyItem(p0, p1); break;
  }
}

// Hand and bracelet are worn through one call that takes both ids, so changing one passes the
// current id of the other: with bracelet 2 worn, choosing hand 3 calls WearHand(3, 2). Kinds
// without a selection return before the view and the sound.
void ShopFlow::Select(ItemType itemType, int itemId) {
  switch (itemType) {
    case ItemType::Hand:
      _commonData.SelectedHandId = itemId;
      _commonData.SavePlayData();
      _world.WearHand(itemId, _commonData.SelectedBraceletId);
      break;
    case ItemType::Bracelet:
      _commonData.SelectedBraceletId = itemId;
      _commonData.SavePlayData();
      _world.WearHand(_commonData.SelectedHandId, itemId);
      break;
    case ItemType::Arrow:
      _commonData.SelectedArrowId = itemId;
      _commonData.SavePlayData();
      _world.WearArrow(itemId);
      break;
    default: return;
  }
  if (IngameView* view = View()) view->SelectShopItem(itemType, itemId);
  PlaySe(SoundId::Tap);
}

// Price and item are both settled before anything is changed, so each early return leaves coins,
// level and inventory untouched.
void ShopFlow::UnlockRandom(int nItemType) {
  const auto itemType = static_cast<ItemType>(nItemType);
  int* level = UnlockLevel(_commonData, itemType);
  IngameView* view = View();
  if (!level || !view) return;
  const int price = view->GetUnlockRandomPrice(itemType);
  const int itemId = _commonData.GetRandomLockedItemId(itemType);
  // Nothing left to unlock, or a price the coins do not reach (the button is locked then, but a
  // stale panel must not hand out an item for the coins that are there).
  if (itemId == 0 || price <= 0 || _commonData.CoinNumber < price) return;
  // The level feeds the price of the next unlock, so it must rise before RefreshShop. The price of
  // this unlock is already held in a local, so the refresh cannot alter what is recorded below.
  ++*level;
  AddItemToInventory(_commonData, itemType, itemId, &_world);
  SpendMoney(price);
  view->RefreshShop(itemType, itemId, _commonData, false);
  // Level, item and coins are all changed by now, so one save holds the whole purchase and never
  // the item without its payment.
  _commonData.SavePlayData();
  Record(itemType, itemId, PriceType::Money, price, false);
  PlaySe(SoundId::CoinGet);
}

// The cost comes from the table row, not from the tap, and rows priced in videos are refused. With
// a cost of 500, 499 coins buy nothing and 500 coins buy the item and leave 0.
void ShopFlow::BuyItem(int nItemType, int itemId) {
  const auto itemType = static_cast<ItemType>(nItemType);
  const ShopRareItemData* row = _commonData.ShopRareItemDataLoader.Get(itemType, itemId);
  if (!IsItemKind(itemType) || !row || row->cost_type != static_cast<int>(PriceType::Money) ||
      _commonData.CoinNumber < row->cost)
    return;
  AddItemToInventory(_commonData, itemType, itemId, &_world);
  SpendMoney(row->cost);
  IngameView* view = View();
  if (view) view->RefreshShop(itemType, itemId, _commonData, true);
  _commonData.SavePlayData();
  if (view) view->ShowClearResultEffect();
  Record(itemType, itemId, PriceType::Money, row->cost, false);
  PlaySe(SoundId::RareGet);
}

// Nothing is checked or counted here. The kind and id are copied into the continuation, and
// OnVideoRewarded tests them against the table when the ad has been watched. A cancelled ad
// changes nothing.
void ShopFlow::ViewVideo(int nItemType, int itemId) {
  const auto itemType = static_cast<ItemType>(nItemType);
  _world.OpenRewardedAd(
      FirebaseController::REWARD_TYPE_ITEM_BUYING,
      [weak = std::weak_ptr<ShopFlow*>(_self), itemType, itemId] {
        if (const auto self = weak.lock()) (*self)->OnVideoRewarded(itemType, itemId);
      },
      [] {});
}

// Counts one watched video towards an item and gives the item when the count reaches its cost.
// With a cost of 3, the first video adds a record with 1, the second makes it 2, the third makes
// it 3 and hands the item over.
void ShopFlow::OnVideoRewarded(ItemType itemType, int itemId) {
  const ShopRareItemData* row = _commonData.ShopRareItemDataLoader.Get(itemType, itemId);
  if (!IsItemKind(itemType) || !row || row->cost_type != static_cast<int>(PriceType::Video)) return;
  auto& counts = _commonData.ShopRareItemVideoViewCounts;
  auto found = std::find_if(counts.begin(), counts.end(), [itemType, itemId](const auto& record) {
    return record.ItemId == itemId && record.ItemType == static_cast<int>(itemType);
  });
  int viewCount = 1;
  if (found != counts.end()) {
    // Capped at the cost so that the equality test below still holds for a saved count that is
    // already too high: with 5 saved and a cost of 3, min(6, 3) gives 3 and the item is granted.
    found->ViewCount = std::min(found->ViewCount + 1, row->cost);
    viewCount = found->ViewCount;
  } else {
    // The new record starts at 1, the same as viewCount, so an item that costs a single video is
    // given on this first one.
    counts.push_back({itemId, static_cast<int>(itemType), 1});
  }
  IngameView* view = View();
  if (viewCount == row->cost) {
    if (view) view->ShowClearResultEffect();
    AddItemToInventory(_commonData, itemType, itemId, &_world);
    Record(itemType, itemId, PriceType::Video, row->cost, false);
    PlaySe(SoundId::RareGet);
  }
  // Saved after each video and not just the last, so a partly paid item keeps its count over a
  // restart.
  _commonData.SavePlayData();
  if (view) view->RefreshShop(itemType, itemId, _commonData, true);
}

void ShopFlow::BonusCoin() {
  _world.OpenRewardedAd(
      FirebaseController::REWARD_TYPE_BONUS_COIN,
      [weak = std::weak_ptr<ShopFlow*>(_self)] {
        if (const auto self = weak.lock()) (*self)->OnBonusRewarded();
      },
      [] {});
}

// The coins are stored and saved before the effect starts, so the reward does not depend on the
// view or on the animation finishing. The effect runs between the old and the new stored amounts.
void ShopFlow::OnBonusRewarded() {
  const int start = _commonData.CoinNumber;
  const int end = IngameRule::AddCoinsCapped(start, IngameRule::SHOP_BONUS_COIN_NUMBER);
  _commonData.CoinNumber = end;
  _commonData.SavePlayData();
  if (IngameView* view = View()) {
    view->PlayCoinEffect(start, end);
    view->RefreshShopBadge(_commonData);
  }
  // Bonus coins are no item, so they are recorded with the Unused kind, id 0 and a price of one
  // video.
  Record(ItemType::Unused, 0, PriceType::Video, 1, true);
  PlaySe(SoundId::CoinGet);
}

// Works on the play data alone when world is null. It does not save; the caller does that once the
// payment or video count is in place too.
void ShopFlow::AddItemToInventory(CommonData& commonData, ItemType itemType, int nextItemId, IShopWorld* world) {
  std::vector<int>* owned = commonData.OwnedItemIds(itemType);
  int* selected = commonData.SelectedItemId(itemType);
  if (!owned || !selected) return;
  // Owned once: a second entry would only grow the save.
  if (std::find(owned->begin(), owned->end(), nextItemId) == owned->end()) owned->push_back(nextItemId);
  *selected = nextItemId;
  if (!world) return;
  if (itemType == ItemType::Arrow)
    world->WearArrow(nextItemId);
  else
    world->WearHand(commonData.SelectedHandId, commonData.SelectedBraceletId);
}

// The subtraction is done in 64 bits because a damaged save may hold coins so low that an int
// would overflow. With 100 coins and a price of 250, left is -150 and the clamp stores 0.
void ShopFlow::SpendMoney(CommonData& commonData, int price) {
  // A negative price (never from the tables) pays nothing out; a damaged save's coins above the
  // cap come back to it.
  const int64_t left = int64_t{commonData.CoinNumber} - std::max(0, price);
  commonData.CoinNumber = static_cast<int>(std::clamp<int64_t>(left, 0, IngameRule::COIN_NUMBER_MAX));
}

// The counter is set from the stored number after the clamp, so it shows what will be saved and
// not a raw difference.
void ShopFlow::SpendMoney(int price) {
  SpendMoney(_commonData, price);
  if (IngameView* view = View()) view->SetCoinNumber(_commonData.CoinNumber);
}

// Keeps just the latest purchase. The serial grows by one each time, so a watcher can tell two
// identical purchases apart, and 0 remains the mark for none yet.
void ShopFlow::Record(ItemType itemType, int itemId, PriceType priceType, int price, bool bonusCoins) {
  _lastPurchase = {_lastPurchase.serial + 1, itemType, itemId, priceType, price, bonusCoins};
  Platform::Log::Infof("Shop: {} {}-{} for {} {}", bonusCoins ? "bonus coins" : "bought", static_cast<int>(itemType),
                       itemId, price, priceType == PriceType::Video ? "video(s)" : "coins");
}

}  // namespace Project
