#pragma once
// The shop as the in-game scene runs it: opening and closing the panel, every tap of it, and the
// purchases (random unlocks, rare items for coins or videos, bonus coins). It keeps its own state,
// reaches the world only through IShopWorld (who wears the items, who shows the ads and the
// banner) and the view, and saves the play data after every change it makes.
#include <functional>
#include <memory>

#include "data/ItemType.h"
#include "data/PriceType.h"
#include "meta/ShopEvent.h"
#include "platform/core/Ref.h"

namespace Project {

class CommonData;
class IngameView;

class IShopWorld {
 public:
  virtual ~IShopWorld() = default;
  // The first-person hand and its bracelet.
  virtual void WearHand(int handId, int braceletId) = 0;
  // The player's arrow and the arrows of the stage.
  virtual void WearArrow(int arrowId) = 0;
  // A rewarded video; exactly one of the continuations runs, perhaps much later.
  virtual void OpenRewardedAd(int rewardType, std::function<void()> onRewarded, std::function<void()> onCancelled) = 0;
  virtual void SetBannerShown(bool shown) = 0;
};

class ShopFlow {
 public:
  // Shows a rewarded video: called with the reward type, the reward and the cancel continuations.
  using RewardedAdOpener = std::function<void(int, std::function<void()>, std::function<void()>)>;

  // What the shop last sold, for whoever watches (the autoplay bot's report).
  struct Purchase {
    int serial = 0;  // 0: nothing bought yet
    ItemType itemType = ItemType::Unused;
    int itemId = 0;
    PriceType priceType = PriceType::Money;
    int price = 0;  // coins, or videos
    bool bonusCoins = false;
  };

  ShopFlow(CommonData& commonData, Platform::Ref<IngameView> view, IShopWorld& world);
  ShopFlow(const ShopFlow&) = delete;
  ShopFlow& operator=(const ShopFlow&) = delete;

  void Open();
  bool IsOpen() const { return _isOpen; }
  void OnShopEvent(ShopEvent shopEvent, int p0, int p1);
  // A random locked common item of that kind for the price on its tab; nothing when none is left,
  // when the coins do not reach the price, or for another kind.
  void UnlockRandom(int nItemType);
  void BonusCoin();
  void BuyItem(int nItemType, int itemId);
  void ViewVideo(int nItemType, int itemId);

  // Owned (once) and worn at once. Other kinds change nothing.
  static void AddItemToInventory(CommonData& commonData, ItemType itemType, int nextItemId, IShopWorld* world);
  // The coins less price, never below 0; the counter shows it at once.
  void SpendMoney(int price);
  static void SpendMoney(CommonData& commonData, int price);

  const Purchase& LastPurchase() const { return _lastPurchase; }

 private:
  void Close();
  void Select(ItemType itemType, int itemId);
  void OnVideoRewarded(ItemType itemType, int itemId);
  void OnBonusRewarded();
  void Record(ItemType itemType, int itemId, PriceType priceType, int price, bool bonusCoins);
  IngameView* View() const;

  CommonData& _commonData;
  Platform::Ref<IngameView> _view;
  IShopWorld& _world;
  bool _isOpen = false;
  Purchase _lastPurchase;
  // Held weakly by the ad continuations: an answer that comes after the flow is gone does nothing.
  std::shared_ptr<ShopFlow*> _self;
};

}  // namespace Project
