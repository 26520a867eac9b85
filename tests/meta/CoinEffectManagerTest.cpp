/*
 * Follows the coin effect through the HUD view: coins fly first, then the counter's label climbs
 * from the old amount to the new one. The tests start and skip runs through the view, and read the
 * manager's live coins and the label's text after a set number of frames. Restarting or skipping
 * must leave nothing behind from the earlier run.
 */
#include "meta/CoinEffectManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/CoinView.h"
#include "meta/HudFixture.h"

namespace {

using HudTest::FramesFor;
using HudTest::HudFixture;
using Project::CoinEffectManager;

using CoinEffectManagerTest = HudFixture;

TEST_F(CoinEffectManagerTest, TenCoinsFlyThenTheCounterCountsUpToTheEnd) {
  Project::IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  CoinEffectManager* manager = view->GetCoinEffectManager();
  view->SetCoinNumber(100);
  view->PlayCoinEffect(100, 160);
  RunFrames(CoinEffectManager::COIN_NUMBER);
  EXPECT_EQ(manager->LiveCoinCount(), CoinEffectManager::COIN_NUMBER);
  EXPECT_EQ(view->GetCoinView()->CoinNumberText()->GetText(), "100") << "no counting before the coins arrive";

  std::vector<int> shown;
  // Watch the label through the rest of the run.
  for (int i = 0; i < FramesFor(1.6f); ++i) {
    RunFrames(1);
    const int value = std::stoi(view->GetCoinView()->CoinNumberText()->GetText());
    // Only changes are kept, so a value that stays for several frames counts once and the strict
    // rise checked below holds.
    if (shown.empty() || shown.back() != value) shown.push_back(value);
  }
  ASSERT_GE(shown.size(), 3u) << "the counter counts in steps";
  EXPECT_EQ(shown.front(), 100);
  EXPECT_EQ(shown.back(), 160);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
  EXPECT_FALSE(manager->IsPlaying());
  // The run may end in the same frame as the last landing, so one more frame passes before the
  // coins are counted.
  RunFrames(1);
  EXPECT_EQ(manager->LiveCoinCount(), 0) << "every coin landed and went";
}

TEST_F(CoinEffectManagerTest, ARestartOrASkipDropsTheCoinsInFlight) {
  Project::IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  CoinEffectManager* manager = view->GetCoinEffectManager();
  view->PlayCoinEffect(0, 50);
  RunFrames(6);
  view->PlayCoinEffect(50, 50);  // equal ends: coins still fly, the counter stays
  RunFrames(CoinEffectManager::COIN_NUMBER);
  RunFrames(1);
  // Coins left over from the first run's six frames would push the count above COIN_NUMBER.
  EXPECT_EQ(manager->LiveCoinCount(), CoinEffectManager::COIN_NUMBER) << "the first run's coins are gone";
  view->SkipCoinEffect(80);
  RunFrames(1);
  EXPECT_EQ(manager->LiveCoinCount(), 0);
  EXPECT_FALSE(manager->IsPlaying());
  EXPECT_EQ(view->GetCoinView()->CoinNumberText()->GetText(), "80");
  // Two seconds outlast the 1.6 in which the first test sees a whole run finish, so a late write
  // would show.
  RunFrames(FramesFor(2.0f));
  EXPECT_EQ(view->GetCoinView()->CoinNumberText()->GetText(), "80") << "a skipped run never writes again";
}

}  // namespace
