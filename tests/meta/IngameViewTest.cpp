/*
 * Drives the shipped HUD through its layout and effect calls and reads back what a player would
 * see: which nodes are shown, their texts and where the guide hand stands. Every test builds its
 * own view with BuildView, which also runs one frame so that the view is awake before the first
 * call. Where a call sets something off over time, the test steps whole frames at 60 a second and
 * checks between the steps.
 */
#include "meta/IngameView.h"

#include <gtest/gtest.h>

#include "meta/HudFixture.h"
#include "platform/ui/RectTransform.h"

namespace {

using HudTest::FramesFor;
using HudTest::HudFixture;
using Project::IngameView;

using IngameViewTest = HudFixture;

// The tests below use several of these getters without a null check, so a slot that the template
// no longer fills is best reported here, by its own name.
TEST_F(IngameViewTest, TheShippedTemplateWiresEveryViewItDrives) {
  IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->GetHomeView(), nullptr);
  EXPECT_NE(view->GetSettingView(), nullptr);
  EXPECT_NE(view->GetStageNumberView(), nullptr);
  EXPECT_NE(view->GetCoinView(), nullptr);
  EXPECT_NE(view->GetCoinEffectManager(), nullptr);
  EXPECT_NE(view->GetSectionProgressView(), nullptr);
  EXPECT_NE(view->GetPlayerDamagedHpView(), nullptr);
  EXPECT_NE(view->GetBossHpView(), nullptr);
  EXPECT_NE(view->BossBattleImage(), nullptr);
  EXPECT_NE(view->SettingEntranceButton(), nullptr);
  EXPECT_NE(view->ShopEntranceButton(), nullptr);
  EXPECT_NE(view->ShopEntranceBadge(), nullptr);
  EXPECT_NE(view->CatchTheArrowText(), nullptr);
  EXPECT_NE(view->CatchHandImage(), nullptr);
  EXPECT_NE(view->DamageEffectImageAnimation(), nullptr);
}

TEST_F(IngameViewTest, HomeLayoutTakesTheCallbacksAndPlayingLayoutDropsThem) {
  IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  // The 7 is the stage number that the home layout shows below.
  view->Initialize(7, 1, 5, true, *_data);
  view->SetCoinNumber(1234);
  int next = 0, setting = 0, shop = 0;
  view->SetHomeLayout(
      *_data, [&] { ++next; }, [&] { ++setting; }, [&] { ++shop; });
  // A second home layout replaces the callbacks instead of adding to them.
  view->SetHomeLayout(
      *_data, [&] { ++next; }, [&] { ++setting; }, [&] { ++shop; });
  RunFrames(1);
  EXPECT_EQ(view->GetStageNumberView()->StageIdText()->GetText(), "7");
  EXPECT_EQ(view->GetCoinView()->CoinNumberText()->GetText(), "1234");
  EXPECT_TRUE(Shown(view->GetHomeView()));
  EXPECT_TRUE(Shown(view->SettingEntranceButton()));
  EXPECT_TRUE(Shown(view->ShopEntranceButton()));
  EXPECT_FALSE(Shown(view->CatchHandImage()));
  view->GetHomeView()->BgButton()->Click();
  view->SettingEntranceButton()->Click();
  view->ShopEntranceButton()->Click();
  // A count of 2 would mean that the second home layout had added its listener beside the first.
  EXPECT_EQ(next, 1);
  EXPECT_EQ(setting, 1);
  EXPECT_EQ(shop, 1);

  view->SetPlayingLayout(2);
  EXPECT_FALSE(Shown(view->GetHomeView()));
  EXPECT_FALSE(Shown(view->SettingEntranceButton()));
  EXPECT_FALSE(Shown(view->ShopEntranceButton()));
  // Hiding the buttons is not enough: the callbacks refer to this test's local counters, and a
  // listener left behind would still be there for the next home layout.
  EXPECT_EQ(view->SettingEntranceButton()->ListenerCount(), 0u);
  EXPECT_EQ(view->ShopEntranceButton()->ListenerCount(), 0u);
  EXPECT_TRUE(Shown(view->GetSectionProgressView()));
  view->HideSectionProgress();
  EXPECT_FALSE(Shown(view->GetSectionProgressView()));
  view->ShowClearResultEffect();
  EXPECT_TRUE(Shown(view->ClearResultEffect()));
  view->HideClearResultEffect();
  EXPECT_FALSE(Shown(view->ClearResultEffect()));
}

TEST_F(IngameViewTest, ShopBadgeShowsWhenTheCoinsBuySomething) {
  IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  view->Initialize(1, 1, 3, false, *_data);
  _data->CoinNumber = 0;
  // Null callbacks are accepted; this test taps nothing.
  view->SetHomeLayout(*_data, nullptr, nullptr, nullptr);
  EXPECT_FALSE(Shown(view->ShopEntranceBadge()));
  _data->CoinNumber = 1000000;
  // Guards the premise: if a million coins bought nothing in the shipped tables, a missing badge
  // would be right and the check below would mislead.
  ASSERT_TRUE(_data->IsUnlockRandomEnabled() || _data->IsBuyingRareItemEnabled());
  // Changing the coin number alone is not relied on to update the badge; the view is handed the
  // data again.
  view->RefreshShopBadge(*_data);
  EXPECT_TRUE(Shown(view->ShopEntranceBadge()));
}

// The second hit lands at 0.6 s. At 1.2 s the first hit's second has run out, but only 0.6 s of
// the new one has passed, so the flash stays. At 1.7 s, 1.1 s after the second hit, both nodes are
// gone.
TEST_F(IngameViewTest, ANewHitRestartsTheDamageFlashAndItsSecond) {
  IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  Platform::Node* flash = view->DamageEffectImageAnimation()->GetNode();
  Platform::Node* hp = view->GetPlayerDamagedHpView()->GetNode();

  view->PlayDamageEffect(true, 2, 3);
  RunFrames(FramesFor(0.6f));
  EXPECT_TRUE(Shown(flash));
  EXPECT_TRUE(Shown(hp));
  view->PlayDamageEffect(false, 1, 3);
  EXPECT_TRUE(view->DamageEffectImageAnimation()->IsPlaying()) << "the clip starts again with the new hit";
  // Just over one frame of 1/60 s, so the clip has to be back at its beginning and not merely
  // still running.
  EXPECT_LT(view->DamageEffectImageAnimation()->Time(), 0.02f);
  RunFrames(FramesFor(0.6f));
  EXPECT_TRUE(Shown(flash)) << "the first hit's second is over, the second hit's is not";
  RunFrames(FramesFor(0.5f));
  EXPECT_FALSE(Shown(flash));
  EXPECT_FALSE(Shown(hp));

  view->PlayDamageEffect(true, 1, 3);
  RunFrames(2);
  view->StopDamageEffect();
  EXPECT_FALSE(Shown(flash));
  EXPECT_FALSE(Shown(hp));
  // Runs past the moment when the stopped effect would have ended by itself; nothing left over
  // from it may bring the flash back.
  RunFrames(FramesFor(1.2f));
  EXPECT_FALSE(Shown(flash));
}

TEST_F(IngameViewTest, TelopAndGuideHandFollowTheirCalls) {
  IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  view->Initialize(1, 1, 3, false, *_data);
  EXPECT_FALSE(Shown(view->CatchTheArrowText()));
  view->ShowTelop("Tap to Shoot!");
  EXPECT_TRUE(Shown(view->CatchTheArrowText()));
  EXPECT_EQ(view->CatchTheArrowText()->GetText(), "Tap to Shoot!");
  view->HideTelop();
  EXPECT_FALSE(Shown(view->CatchTheArrowText()));

  // One pixel per canvas unit, origin at the centre: the screen point (740, 660) is (200, -300).
  view->ShowGuideHand({740.0f, 660.0f});
  Platform::Node* hand = view->CatchHandImage()->GetNode();
  EXPECT_TRUE(Shown(hand));
  // Half the screen is taken off: 740 - 540 = 200 and 660 - 960 = -300. Both y axes point up, so
  // there is no flip.
  EXPECT_NEAR(hand->LocalPosition().x, 200.0f, 0.5f);
  EXPECT_NEAR(hand->LocalPosition().y, -300.0f, 0.5f);
  EXPECT_EQ(hand->LocalPosition().z, 0.0f);
  view->HideGuideHand();
  EXPECT_FALSE(Shown(hand));
}

}  // namespace
