// The shop's entry points of the in-game scene: each hands the call to the shop flow, which the
// scene makes on first use and keeps for the stage attempt. The scene lends it the hand, the
// player, the stage, the ads and the banner.
#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "frame/SceneManager.h"
#include "stage/IBattleStage.h"
#include "stage/Player.h"

namespace Project {

namespace {

class SceneShopWorld final : public IShopWorld {
 public:
  explicit SceneShopWorld(IngameScene& scene) : _scene(scene) {}
  void WearHand(int handId, int braceletId) override { _scene.ChangeFPHands(handId, braceletId); }
  void WearArrow(int arrowId) override {
    if (Player* player = _scene.GetPlayer()) player->ChangeArrowSkin(arrowId);
    if (IBattleStage* stage = _scene.BattleStage()) stage->ChangeArrowSkin(arrowId);
  }
  void OpenRewardedAd(int rewardType, std::function<void()> onRewarded, std::function<void()> onCancelled) override {
    if (_opener)
      _opener(rewardType, std::move(onRewarded), std::move(onCancelled));
    else
      _scene.OpenRewardedAd(rewardType, std::move(onRewarded), std::move(onCancelled));
  }
  void SetBannerShown(bool shown) override {
    if (shown)
      _scene.ShowBannerAd();
    else
      _scene.HideBannerAd();
  }
  void SetOpener(const ShopFlow::RewardedAdOpener& opener) { _opener = opener; }

 private:
  IngameScene& _scene;
  ShopFlow::RewardedAdOpener _opener;
};

}  // namespace

ShopFlow* IngameScene::Shop() {
  SceneManager* manager = SceneManager::Instance();
  if (!manager || !manager->CommonData) return nullptr;
  if (!_shop) {
    _shopWorld = std::make_unique<SceneShopWorld>(*this);
    _shop = std::make_unique<ShopFlow>(*manager->CommonData, _ingameView, *_shopWorld);
  }
  static_cast<SceneShopWorld*>(_shopWorld.get())->SetOpener(_shopRewardedAdOpener);
  return _shop.get();
}

void IngameScene::OnOpenShop() {
  // The entrance exists only on the home screen; a tap that arrives as play starts opens nothing.
  if (_state != State::Home) return;
  if (ShopFlow* shop = Shop(); shop && !shop->IsOpen()) shop->Open();
}

void IngameScene::OnShopEvent(ShopEvent shopEvent, int p0, int p1) {
  if (ShopFlow* shop = Shop()) shop->OnShopEvent(shopEvent, p0, p1);
}

void IngameScene::OnShopUnlockRandom(int nItemType) {
  if (ShopFlow* shop = Shop()) shop->UnlockRandom(nItemType);
}

void IngameScene::OnShopBonusCoin() {
  if (ShopFlow* shop = Shop()) shop->BonusCoin();
}

void IngameScene::OnShopBuyItem(int nItemType, int itemId) {
  if (ShopFlow* shop = Shop()) shop->BuyItem(nItemType, itemId);
}

void IngameScene::OnShopViewVideo(int nItemType, int itemId) {
  if (ShopFlow* shop = Shop()) shop->ViewVideo(nItemType, itemId);
}

void IngameScene::AddItemToInventory(CommonData& commonData, ItemType itemType, int nextItemId) {
  SceneShopWorld world(*this);
  ShopFlow::AddItemToInventory(commonData, itemType, nextItemId, &world);
}

void IngameScene::SpendMoney(CommonData& commonData, int price) {
  ShopFlow::SpendMoney(commonData, price);
  if (IngameView* view = _ingameView.Get()) view->SetCoinNumber(commonData.CoinNumber);
}

}  // namespace Project
