// The shop in the booted game on its home screen, driven through the panel's own buttons: random
// unlocks whose price rises per unlock and per kind, rare items for coins and for videos, the bonus
// coins, the badges, and the item worn at once (hand, bracelet, the player's and the stage's arrows)
// and saved.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "meta/IngameView.h"
#include "meta/ShopItemTabs.h"
#include "meta/ShopView.h"
#include "persistence/PlayerPrefs.h"
#include "platform/core/Node.h"
#include "platform/render/particles/ParticleSystem.h"
#include "services/Banner.h"
#include "services/IronSourceController.h"
#include "stage/ItemArrow.h"
#include "stage/StageMesh.h"
#include "support/IngameFlowFixture.h"
#include "weapons/FirstPersonHand.h"

namespace {

using Project::IngameScene;
using Project::ItemType;
using Project::ShopView;

// Runs the shop on the home screen of stage 1. Boot sets the coins, replaces the videos by an
// immediate answer and opens the shop through its entrance button; the tests then press the
// panel's buttons and compare the live play data, the views and the save file. Some also call the
// scene's shop methods directly, to reach purchases the panel does not offer.
class IngameSceneShopTest : public TestSupport::IngameFlowFixture {
 protected:
  IngameScene* Boot(int coins) {
    IngameScene* scene = BootTo(1, 1);
    if (!scene) return nullptr;
    // The coins are set before the entrance is clicked, so the panel opens with the prices and
    // badges that belong to them.
    Data().CoinNumber = coins;
    // Videos pay at once, or are cancelled, as the test says.
    scene->SetShopRewardedAdOpener(
        [this](int rewardType, const std::function<void()>& onRewarded, const std::function<void()>& onCancelled) {
          // The type is noted before the answer is chosen, so cancelled videos are listed as well.
          // The continuation runs inside the button's click, and its effects can be checked
          // without running a frame.
          _rewardTypes.push_back(rewardType);
          if (_videosPay)
            onRewarded();
          else
            onCancelled();
        });
    _view = scene->GetIngameView();
    _view->ShopEntranceButton()->Click();
    return scene;
  }
  ShopView* Shop() const { return _view->GetShopView(); }
  Project::ShopItemTabView* Tab(int tabId) const { return Shop()->ItemTab(tabId); }
  // The worn hand's model, as the first-person hand shows it.
  static bool HandShows(const IngameScene* scene, const char* model) {
    return Project::FirstPersonHand::FindChildRecursively(scene->RightFPHand()->GetNode(), model) != nullptr;
  }
  // The save file as the next start of the game reads it.
  static std::unique_ptr<Project::CommonData> SavedData() {
    // Without the reset, the load could be answered from values still held in memory, and a
    // purchase that was never written to the file would look saved. The result is a separate
    // object; the live play data is not replaced.
    PlayerPrefs::Reset();
    auto saved = std::make_unique<Project::CommonData>();
    saved->LoadPlayData();
    return saved;
  }

  Project::IngameView* _view = nullptr;
  // Read each time a video is asked for, so a test can switch between paid and cancelled videos
  // while the shop is open.
  bool _videosPay = true;
  std::vector<int> _rewardTypes;
};

TEST_F(IngameSceneShopTest, TheShopOpensAtTheTapAndClosingBringsBackTheBannerAndTheBadge) {
  IngameScene* scene = Boot(0);
  ASSERT_NE(scene, nullptr);
  // Open within the frame of the tap, on the hands tab, the banner gone.
  EXPECT_TRUE(_view->IsShopOpen());
  EXPECT_EQ(Shop()->CurrentTab(), Tab(ShopView::TAB_ID_HAND));
  const Vorn::Extensions::IronSourceWrapper_7_1::Banner* banner =
      Vorn::Extensions::IronSourceWrapper_7_1::IronSourceController::Instance()->GetBanner();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->Status().isVisible);
  // Coins won elsewhere while it was open: closing recomputes the home badge.
  Data().CoinNumber = 100;
  Shop()->CloseButton()->Click();
  EXPECT_FALSE(_view->IsShopOpen());
  EXPECT_TRUE(banner->Status().isVisible);
  EXPECT_TRUE(_view->ShopEntranceBadge()->GetNode()->ActiveInHierarchy());
  // The cheapest unlock, the first random hand, costs 100, so 100 coins light the badge and 99 do
  // not. Setting the coins directly tells the view nothing, which is why the badge is refreshed by
  // hand.
  Data().CoinNumber = 99;
  _view->RefreshShopBadge(Data());
  EXPECT_FALSE(_view->ShopEntranceBadge()->GetNode()->ActiveInHierarchy()) << "99 coins buy nothing";
}

TEST_F(IngameSceneShopTest, RandomUnlocksCostMoreWithEachUnlockOfAKindUntilNothingIsLeft) {
  // Starting at the cap leaves enough for all three kinds, which together cost 15200, so no unlock
  // here fails for lack of coins.
  IngameScene* scene = Boot(Project::IngameRule::COIN_NUMBER_MAX);
  ASSERT_NE(scene, nullptr);
  struct Case {
    int tabId;
    ItemType itemType;
    std::vector<int> prices;  // one per locked common item, from level 1
  };
  // Each price is 200 above the one before until the fifth unlock, and stays level from there:
  // hands go 100, 300, 500, 700, 900 and then remain at 900. Each kind climbs by itself, so
  // bracelets start at 200 even after all the hands are bought.
  const Case cases[] = {
      {ShopView::TAB_ID_HAND, ItemType::Hand, {100, 300, 500, 700, 900, 900, 900, 900}},
      {ShopView::TAB_ID_BRACELET, ItemType::Bracelet, {200, 400, 600, 800, 1000, 1000, 1000}},
      {ShopView::TAB_ID_ARROW, ItemType::Arrow, {200, 400, 600, 800, 1000, 1000, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.itemType));
    Tab(c.tabId)->TabButton()->Click();
    EXPECT_EQ(Shop()->CurrentTab(), Tab(c.tabId));
    for (size_t i = 0; i < c.prices.size(); ++i) {
      // The same price is checked in three places: as the view works it out, as the button shows
      // it, and as the coins that really leave. The first two are read before the click, because
      // the purchase moves the price on.
      EXPECT_EQ(_view->GetUnlockRandomPrice(c.itemType), c.prices[i]) << "unlock " << i + 1;
      EXPECT_EQ(Tab(c.tabId)->UnlockRandomPriceText()->GetText(), std::to_string(c.prices[i]));
      const int before = Data().CoinNumber;
      Tab(c.tabId)->UnlockRandomButton()->Click();
      EXPECT_EQ(before - Data().CoinNumber, c.prices[i]) << "unlock " << i + 1;
      ASSERT_NE(scene->GetShop(), nullptr);
      // Which item comes out is random, so the test asks the shop what it sold instead of
      // expecting an id.
      const int bought = scene->GetShop()->LastPurchase().itemId;
      // The new item is worn, on the page in view, and the save holds it.
      int page = -1;
      const Project::ShopThumbnail* thumbnail = Tab(c.tabId)->FindThumbnail(c.itemType, bought, &page);
      ASSERT_NE(thumbnail, nullptr);
      EXPECT_TRUE(thumbnail->IsSelected());
      // The tab must have scrolled to the page holding the new item; otherwise the player would
      // pay without seeing what was won.
      EXPECT_EQ(page, Tab(c.tabId)->ScrollRect()->ViewPageIndex());
    }
    // Everything of the kind is owned: the button goes, and an unlock asked for anyway does nothing.
    EXPECT_FALSE(Tab(c.tabId)->UnlockRandomButton()->GetNode()->ActiveInHierarchy());
    const int coins = Data().CoinNumber;
    const auto before = SavedData();
    // Goes past the hidden button straight to the scene. The coins and all three saved lists are
    // compared, so an item slipped into another kind would be noticed too.
    scene->OnShopUnlockRandom(static_cast<int>(c.itemType));
    EXPECT_EQ(Data().CoinNumber, coins);
    const auto saved = SavedData();
    EXPECT_EQ(saved->HandIds, before->HandIds);
    EXPECT_EQ(saved->BraceletIds, before->BraceletIds);
    EXPECT_EQ(saved->ArrowIds, before->ArrowIds);
  }
  const auto saved = SavedData();
  // Levels start at 1 and rise by one per unlock: eight hands lead to 9, seven bracelets or arrows
  // to 8. The nine owned hands are those eight and the one owned from the start.
  EXPECT_EQ(saved->ShopUnlockRandomLevelHand, 9);
  EXPECT_EQ(saved->ShopUnlockRandomLevelBracelet, 8);
  EXPECT_EQ(saved->ShopUnlockRandomLevelArrow, 8);
  EXPECT_EQ(saved->HandIds.size(), 9u);
  // The hands cost 100 + 300 + 500 + 700 + 4 * 900 = 5200, and the other two kinds 200 + 400 + 600
  // + 800 + 3 * 1000 = 5000 each.
  EXPECT_EQ(saved->CoinNumber, Project::IngameRule::COIN_NUMBER_MAX - 5200 - 5000 - 5000);
  // What was bought last is worn: the hand's model, the player's arrow and the stage's arrows.
  EXPECT_TRUE(HandShows(scene, fmt::format("hand_{:03d}", saved->SelectedHandId).c_str()));
  EXPECT_EQ(scene->GetPlayer()->SkinId(), saved->SelectedArrowId);
  for (const auto& arrow : dynamic_cast<Project::StageMesh*>(scene->BattleStage())->ItemArrows()) {
    // The stage's list may hold empty entries, which are passed over.
    if (arrow) {
      EXPECT_EQ(arrow->SkinId(), saved->SelectedArrowId);
    }
  }
}

TEST_F(IngameSceneShopTest, AnUnaffordableUnlockIsLockedAndCannotBeForced) {
  // 99 is one coin short of the first hand's price, the closest amount that must still be refused.
  IngameScene* scene = Boot(99);
  ASSERT_NE(scene, nullptr);
  Project::ShopItemTabView* hands = Tab(ShopView::TAB_ID_HAND);
  EXPECT_TRUE(hands->UnlockRandomButtonLocked()->GetNode()->ActiveInHierarchy());
  EXPECT_FALSE(hands->UnlockRandomButtonBadge()->GetNode()->ActiveInHierarchy());
  EXPECT_FALSE(hands->Badge()->GetNode()->ActiveInHierarchy());
  hands->UnlockRandomButton()->Click();
  // Asks the scene directly after the button, so the refusal is shown to rest on the coins and not
  // only on the locked button.
  scene->OnShopUnlockRandom(static_cast<int>(ItemType::Hand));
  EXPECT_EQ(Data().CoinNumber, 99);
  EXPECT_EQ(Data().HandIds.size(), 1u);
}

TEST_F(IngameSceneShopTest, ARareItemIsBoughtForItsCoinsAndCelebrated) {
  // The amount lies between the two prices used here: bracelet 10 at 2000 can be bought, hand 10
  // at 3000 cannot. The purchase leaves 500.
  IngameScene* scene = Boot(2500);
  ASSERT_NE(scene, nullptr);
  Tab(ShopView::TAB_ID_RARE)->TabButton()->Click();
  Project::ShopItemTabView* rare = Tab(ShopView::TAB_ID_RARE);
  EXPECT_TRUE(rare->Badge()->GetNode()->ActiveInHierarchy()) << "2000 coins buy bracelet 10";
  Project::ShopThumbnail* expensive = rare->FindThumbnail(ItemType::Hand, 10);  // 3000 coins
  ASSERT_NE(expensive, nullptr);
  EXPECT_TRUE(expensive->DisabledObj()->ActiveInHierarchy()) << "shown as unaffordable";
  EXPECT_EQ(expensive->PriceText()->GetText(), "3000");
  expensive->NotSelectedButton()->Click();
  EXPECT_EQ(Data().CoinNumber, 2500) << "refused without a word";

  Project::ShopThumbnail* bracelet = rare->FindThumbnail(ItemType::Bracelet, 10);
  ASSERT_NE(bracelet, nullptr);
  EXPECT_FALSE(bracelet->DisabledObj()->ActiveInHierarchy());
  bracelet->NotSelectedButton()->Click();
  EXPECT_EQ(Data().CoinNumber, 500);
  EXPECT_EQ(Data().SelectedBraceletId, 10);
  EXPECT_TRUE(HandShows(scene, "bracelet_010"));
  EXPECT_EQ(Shop()->CurrentTab(), rare);
  EXPECT_TRUE(_view->ClearResultEffect()->ActiveInHierarchy());
  // The effect is switched on by the click, but particles appear only as frames run.
  RunFrames(2);
  int particles = 0;
  for (auto* ps : _view->ClearResultEffect()->GetComponentsInChildren<Platform::ParticleSystem>())
    particles += ps->ParticleCount();
  EXPECT_GT(particles, 0) << "the celebration bursts";
  // Bought: shown owned and worn, its price gone. A video item cannot be bought for coins.
  bracelet = rare->FindThumbnail(ItemType::Bracelet, 10);
  EXPECT_TRUE(bracelet->IsOpened());
  EXPECT_TRUE(bracelet->IsSelected());
  EXPECT_FALSE(bracelet->PriceBgObj()->ActiveInHierarchy());
  // Bracelet 9 is priced in videos. Asked for by a coin purchase it must be refused with nothing
  // taken, and the save lists only the starting bracelet and number 10.
  scene->OnShopBuyItem(static_cast<int>(ItemType::Bracelet), 9);
  EXPECT_EQ(Data().CoinNumber, 500);
  EXPECT_EQ(SavedData()->BraceletIds, (std::vector<int>{1, 10}));
  Shop()->CloseButton()->Click();
  EXPECT_FALSE(_view->ClearResultEffect()->ActiveInHierarchy());
}

TEST_F(IngameSceneShopTest, ThreeVideosUnlockAnItemPricedInThree) {
  IngameScene* scene = Boot(0);
  ASSERT_NE(scene, nullptr);
  Project::ShopItemTabView* rare = Tab(ShopView::TAB_ID_RARE);
  // Looks the thumbnail up on every call, so the label is read from the tab as it stands after the
  // latest click. "(gone)" covers both a missing thumbnail and one whose video plate is hidden.
  const auto label = [&] {
    const Project::ShopThumbnail* t = rare->FindThumbnail(ItemType::Bracelet, 9);
    return t && t->VideoBgObj()->ActiveInHierarchy() ? t->VideoNumText()->GetText() : std::string("(gone)");
  };
  const auto click = [&] { rare->FindThumbnail(ItemType::Bracelet, 9)->NotSelectedButton()->Click(); };
  EXPECT_EQ(label(), "0/3");
  _videosPay = false;
  click();
  EXPECT_EQ(label(), "0/3") << "a video not watched counts nothing";
  _videosPay = true;
  click();
  EXPECT_EQ(label(), "1/3");
  click();
  EXPECT_EQ(label(), "2/3");
  // The size counts items, not views: after two videos for the same bracelet there is one entry.
  // It is saved before the item is unlocked, so progress survives a restart.
  EXPECT_EQ(SavedData()->ShopRareItemVideoViewCounts.size(), 1u);
  click();
  EXPECT_EQ(label(), "(gone)");
  EXPECT_TRUE(rare->FindThumbnail(ItemType::Bracelet, 9)->IsOpened());
  EXPECT_EQ(SavedData()->SelectedBraceletId, 9);
  // The round brackets make four elements of value 2: the cancelled video and the three paid ones.
  // Curly braces would make the two elements 4 and 2.
  EXPECT_EQ(_rewardTypes, (std::vector<int>(4, 2))) << "every video asked for as an item purchase";
}

TEST_F(IngameSceneShopTest, BonusCoinsPayFiveHundredForAVideoUpToTheCap) {
  IngameScene* scene = Boot(100);
  ASSERT_NE(scene, nullptr);
  Project::ShopItemTabView* rare = Tab(ShopView::TAB_ID_RARE);
  // On this tab the random unlock's button and price text serve the bonus coins, so the 500 is
  // what the player receives, not what is paid.
  EXPECT_EQ(rare->UnlockRandomPriceText()->GetText(), "500");
  rare->UnlockRandomButton()->Click();
  EXPECT_EQ(Data().CoinNumber, 600);
  EXPECT_EQ(SavedData()->CoinNumber, 600);
  EXPECT_EQ(_rewardTypes, std::vector<int>{3});
  // Only 200 fit below the cap, so a bonus of 500 is cut to 200 instead of ending 300 above it.
  Data().CoinNumber = Project::IngameRule::COIN_NUMBER_MAX - 200;
  scene->OnShopBonusCoin();
  EXPECT_EQ(Data().CoinNumber, Project::IngameRule::COIN_NUMBER_MAX);
  // Paying never goes below nothing.
  scene->SpendMoney(Data(), Project::IngameRule::COIN_NUMBER_MAX + 5);
  EXPECT_EQ(Data().CoinNumber, 0);
}

TEST_F(IngameSceneShopTest, AnOwnedItemTappedIsWornAndSaved) {
  IngameScene* scene = Boot(0);
  ASSERT_NE(scene, nullptr);
  // The items are placed directly in the live play data, with no coins in hand, so what follows
  // can only be the wearing of something owned and not a purchase.
  Data().ArrowIds.push_back(4);
  Data().HandIds.push_back(3);
  // A tab opened shows the kind's worn item beside the panel.
  Tab(ShopView::TAB_ID_ARROW)->TabButton()->Click();
  EXPECT_FALSE(_view->GetShopItemModelView()->ModelObjs().empty());
  Shop()->RefreshBadge(Data());
  Tab(ShopView::TAB_ID_ARROW)->FindThumbnail(ItemType::Arrow, 4)->NotSelectedButton()->Click();
  EXPECT_EQ(SavedData()->SelectedArrowId, 4);
  EXPECT_EQ(scene->GetPlayer()->SkinId(), 4);
  EXPECT_TRUE(Tab(ShopView::TAB_ID_ARROW)->FindThumbnail(ItemType::Arrow, 4)->IsSelected());
  // Arrow 1 was worn before. Its mark has to go when arrow 4 is chosen, as only one item of a kind
  // is worn at a time.
  EXPECT_FALSE(Tab(ShopView::TAB_ID_ARROW)->FindThumbnail(ItemType::Arrow, 1)->IsSelected());
  Tab(ShopView::TAB_ID_HAND)->TabButton()->Click();
  Tab(ShopView::TAB_ID_HAND)->FindThumbnail(ItemType::Hand, 3)->NotSelectedButton()->Click();
  EXPECT_EQ(SavedData()->SelectedHandId, 3);
  EXPECT_TRUE(HandShows(scene, "hand_003"));
  // The model beside the panel has to follow the choice as well as the hand in the scene; each is
  // checked separately.
  EXPECT_EQ(_view->GetShopItemModelView()->HandId(), 3);
}

}  // namespace
