// The present result's views on the shipped HUD: the coin view with its roulette, the present box's
// gauge, offer, count-down and opening, and the taps each state accepts.
#include "meta/PresentResultView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "meta/HudFixture.h"
#include "meta/PresentResultCoinView.h"
#include "meta/PresentResultRewardView.h"
#include "meta/Roulette.h"
#include "meta/RouletteHitArea.h"
#include "platform/templates/Templates.h"
#include "support/TempAssets.h"

namespace {

using HudTest::FRAME;
using HudTest::FramesFor;
using HudTest::HudFixture;
using Project::PresentBoxData;
using Project::PresentResultEvent;
using CoinState = Project::PresentResultCoinView::State;
using RewardState = Project::PresentResultRewardView::State;

// Opens either half of the present result on one HUD and records what it reports. The tests play
// the part of the game flow: they tap, read the recorded events, and answer through the HUD as if
// a video had paid or been cancelled.
class PresentResultViewTest : public HudFixture {
 protected:
  // Built on first use and then kept, so the coin counter and the result view carry over between
  // calls within a test.
  Project::IngameView* Hud() {
    if (!_hud) {
      _hud = BuildView();
      if (_hud) _hud->Initialize(1, 1, 5, false, *_data);
    }
    return _hud;
  }
  Project::PresentResultEventCallback Recorder() {
    return [this](PresentResultEvent e, int parameter) { _events.emplace_back(e, parameter); };
  }
  // The false picks the coin view, where OpenReward passes true. The amounts are the player's
  // coins before this section is paid, this section's coins and the whole stage's.
  Project::PresentResultCoinView* OpenCoin(int prevCoin, int sectionCoin, int stageCoin) {
    Hud()->ShowPresentResult(&_box, 2, 0, 1, false, prevCoin, sectionCoin, stageCoin, Recorder());
    return Hud()->GetPresentResultView()->GetCoinView();
  }
  // `point` is what a full box takes, and the fixed 1 is what this clear adds. OpenReward(1, 3)
  // therefore moves the gauge from 1/3 to 2/3, while OpenReward(2, 3) fills it.
  Project::PresentResultRewardView* OpenReward(int prevPoint, int point) {
    _box.point = point;
    Hud()->ShowPresentResult(&_box, 2, prevPoint, 1, true, 0, 0, 0, Recorder());
    return Hud()->GetPresentResultView()->GetRewardView();
  }
  // Runs until the roulette's needle points at a segment of that multiplier.
  bool SwingTo(Project::PresentResultCoinView* coin, int coef) {
    // 200 frames are more than two swings of 1.5 s, so a multiplier on the bar comes by in time;
    // false means that it did not.
    return RunUntil([&] { return coin->GetRoulette()->BonusCoef() == coef; }, 200);
  }
  // Counts by kind and ignores the parameter, so a repeated report shows up whatever value it
  // carries.
  int Count(PresentResultEvent e) const {
    int n = 0;
    for (const auto& [event, parameter] : _events) n += event == e ? 1 : 0;
    return n;
  }

  Project::IngameView* _hud = nullptr;
  PresentBoxData _box{1, 3, 1};
  // In the order reported; for a bonus tap the number is the multiplier.
  std::vector<std::pair<PresentResultEvent, int>> _events;
};

TEST_F(PresentResultViewTest, ASegmentCoversItsScaledBoxAlongXAndANegativeBoxIsRefused) {
  TestSupport::TempAssets assets;
  // At x 10, scaled 2 along x, box offset 1 and width 4: the span is 12 +- 4.
  assets.Write("Test/Segment", R"({"name": "Area", "position": [10, 5, 0], "scale": [2, 1, 1], "components": [
    {"type": "RouletteHitArea", "_bonusCoef": 3, "_boxCollider": {"offset": [1, 0], "size": [4, 2]}}]})");
  assets.Write("Test/BadSegment", R"({"name": "Area", "components": [
    {"type": "RouletteHitArea", "_boxCollider": {"offset": [0, 0], "size": [-4, 2]}}]})");
  Platform::Node* node = Platform::Templates::Instantiate("Test/Segment");
  ASSERT_NE(node, nullptr);
  const auto* area = node->GetComponent<Project::RouletteHitArea>();
  struct Case {
    float x;
    bool hit;
  };
  // The centre is 10 + 1 * 2 = 12 and the half width 4 * 2 / 2 = 4, so the span runs from 8 to 16,
  // and both ends belong to it.
  for (const Case c : {Case{7.99f, false}, Case{8.0f, true}, Case{12.0f, true}, Case{16.0f, true}, Case{16.01f, false}})
    EXPECT_EQ(area->IsHitByLocalPosition({c.x, 900.0f, -3.0f}), c.hit) << "x " << c.x << " (y and z never count)";
  EXPECT_EQ(area->BonusCoef(), 3);
  // A negative width fails the whole template, so no node comes back at all.
  EXPECT_EQ(Platform::Templates::Instantiate("Test/BadSegment"), nullptr);
}

TEST_F(PresentResultViewTest, TheNeedleSwingsFortyUnitsEachWayOnceEveryOneAndAHalfSeconds) {
  Project::PresentResultCoinView* coin = OpenCoin(0, 100, 300);
  ASSERT_NE(coin, nullptr);
  Project::Roulette* roulette = coin->GetRoulette();
  ASSERT_NE(roulette, nullptr);
  // Read before any frame runs, as the swing is measured from the needle's rest position.
  const float baseX = roulette->Cursor()->LocalPosition().x;
  float lo = baseX, hi = baseX;
  std::vector<int> seen;
  // 90 frames, one full swing, so both turning points and every segment under the needle are
  // visited.
  for (int i = 0; i < FramesFor(1.5f); ++i) {
    RunFrames(1);
    lo = std::min(lo, roulette->Cursor()->LocalPosition().x);
    hi = std::max(hi, roulette->Cursor()->LocalPosition().x);
    if (std::find(seen.begin(), seen.end(), roulette->BonusCoef()) == seen.end()) seen.push_back(roulette->BonusCoef());
  }
  // The position is sampled once a frame and can miss the exact turning point, hence the half unit
  // of tolerance.
  EXPECT_NEAR(hi - baseX, Project::Roulette::ROULETTE_CURSOR_MOVE_HALF_WIDTH, 0.5f);
  EXPECT_NEAR(baseX - lo, Project::Roulette::ROULETTE_CURSOR_MOVE_HALF_WIDTH, 0.5f);
  // The shipped bar: x2, x3, x5, x3, x2, all within the needle's reach.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 5}));
}

TEST_F(PresentResultViewTest, TheBonusReadsTheStagesCoinsTimesTheMultiplierAndPaysWhatTheEarlierSectionsDidNot) {
  // The 1000 coins already hold the 200 that the earlier sections of this stage paid.
  Project::PresentResultCoinView* coin = OpenCoin(1000, 100, 300);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->GetCoinView()->CoinNumberText()->GetText(), "300");
  EXPECT_EQ(coin->EnoughCoinNumberText()->GetText(), "300");
  EXPECT_TRUE(Shown(coin->BonusButton()));
  EXPECT_FALSE(Shown(coin->EnoughButton())) << "the plain amount comes two seconds later";
  // Waits for a known multiplier, so that the amounts below are fixed: 300 * 3 = 900 for the
  // stage, and 1000 + 700 = 1700 for the counter.
  ASSERT_TRUE(SwingTo(coin, 3));
  EXPECT_EQ(coin->BonusCoinNumberText()->GetText(), "+900");
  // 200 of the 300 were credited section by section already: 700 bring the stage to 900.
  EXPECT_EQ(coin->NextCoinBonus(), 1700);

  coin->BonusButton()->Click();
  ASSERT_EQ(_events.size(), 1u);
  EXPECT_EQ(_events[0], std::make_pair(PresentResultEvent::ClickBonusCoin, 3));
  EXPECT_EQ(coin->GetState(), CoinState::Clicked);
  const float stoppedAt = coin->GetRoulette()->Cursor()->LocalPosition().x;
  // Longer than the two seconds after which the plain amount would have appeared.
  RunFrames(FramesFor(2.5f));
  EXPECT_FALSE(Shown(coin->EnoughButton())) << "choosing the video withdraws the plain amount";
  EXPECT_EQ(coin->GetRoulette()->Cursor()->LocalPosition().x, stoppedAt) << "the needle stops where it was";
  coin->BonusButton()->Click();
  EXPECT_EQ(_events.size(), 1u) << "a second tap while the video runs is not a second choice";

  // The video paid: the bonus pair flies into the HUD's counter, and the view closes.
  Hud()->PlayPresentResultCoinEffect();
  EXPECT_EQ(coin->GetState(), CoinState::PlayingCoinEffect);
  EXPECT_FALSE(Shown(coin->BonusButton()));
  EXPECT_EQ(coin->GetCoinView()->CoinNumberText()->GetText(), "900");
  // Gives the coin flight at most 142 frames. The exact count of 1 also catches a view that closes
  // twice in the same frame.
  ASSERT_TRUE(RunUntil([&] { return Count(PresentResultEvent::CloseCoin) == 1; }, FramesFor(2.3f) + 4));
  EXPECT_EQ(Hud()->GetCoinView()->CoinNumberText()->GetText(), "1700");
  EXPECT_EQ(coin->GetState(), CoinState::Finished);
}

// Without the bonus only this section is still owed: 1000 + 100 = 1100. The 300 on display is the
// stage's total, of which 200 have been paid before.
TEST_F(PresentResultViewTest, TakingThePlainAmountPaysTheSectionsCoins) {
  Project::PresentResultCoinView* coin = OpenCoin(1000, 100, 300);
  ASSERT_NE(coin, nullptr);
  coin->EnoughButton()->Click();
  EXPECT_TRUE(_events.empty()) << "a hidden button does nothing";
  RunFrames(FramesFor(2.0f) + 1);
  ASSERT_TRUE(Shown(coin->EnoughButton()));
  coin->EnoughButton()->Click();
  ASSERT_EQ(_events.size(), 1u);
  EXPECT_EQ(_events[0].first, PresentResultEvent::ClickEnoughCoin);
  EXPECT_FALSE(Shown(coin->GetRoulette()));
  EXPECT_FALSE(Shown(coin->BonusChanceBar()));
  EXPECT_EQ(coin->NextCoin(), 1100);
  // The choice is made, so the other button must not report a second one.
  coin->BonusButton()->Click();
  EXPECT_EQ(_events.size(), 1u);
  Hud()->PlayPresentResultCoinEffect();
  ASSERT_TRUE(RunUntil([&] { return Count(PresentResultEvent::CloseCoin) == 1; }, FramesFor(2.3f) + 4));
  EXPECT_EQ(Hud()->GetCoinView()->CoinNumberText()->GetText(), "1100");
}

// Only two frames have run when the video is called off, so the plain amount can't have come from
// its two second delay; resuming has to show it by itself.
TEST_F(PresentResultViewTest, ACancelledBonusVideoOpensTheChoiceAgain) {
  Project::PresentResultCoinView* coin = OpenCoin(0, 100, 300);
  ASSERT_NE(coin, nullptr);
  RunFrames(2);
  coin->BonusButton()->Click();
  ASSERT_EQ(coin->GetState(), CoinState::Clicked);
  Hud()->ResumePresentResultChoice();
  EXPECT_EQ(coin->GetState(), CoinState::WaitingClicked);
  EXPECT_TRUE(Shown(coin->BonusButton()));
  EXPECT_TRUE(Shown(coin->EnoughButton())) << "the way out is offered at once";
  const float x = coin->GetRoulette()->Cursor()->LocalPosition().x;
  RunFrames(3);
  EXPECT_NE(coin->GetRoulette()->Cursor()->LocalPosition().x, x) << "the needle swings again";
  coin->EnoughButton()->Click();
  EXPECT_EQ(Count(PresentResultEvent::ClickEnoughCoin), 1);
  // 0 + 100: the cancelled multiplier leaves no trace in the payout.
  EXPECT_EQ(coin->NextCoin(), 100);
}

TEST_F(PresentResultViewTest, ABoxThatDoesNotFillRaisesItsGaugeAndClosesOnOneTapOnceFinished) {
  Project::PresentResultRewardView* reward = OpenReward(1, 3);
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->PointText()->GetText(), "33");
  EXPECT_NEAR(reward->PointGauge()->FillAmount(), 1.0f / 3.0f, 1e-4f);
  EXPECT_FALSE(Shown(reward->ClaimButton()));
  reward->BgButton()->Click();
  // Tapped at the start and again 1.5 s in, as a tap must neither close the view early nor be kept
  // for later.
  RunFrames(FramesFor(1.5f));
  reward->BgButton()->Click();
  EXPECT_TRUE(_events.empty()) << "no close while the gauge plays";
  ASSERT_TRUE(RunUntil([&] { return reward->GetState() == RewardState::Finished; }, FramesFor(2.0f)));
  // 2/3 is 66.67 percent and the text drops the fraction, just as 1/3 reads 33.
  EXPECT_EQ(reward->PointText()->GetText(), "66");
  EXPECT_NEAR(reward->PointGauge()->FillAmount(), 2.0f / 3.0f, 1e-4f);
  EXPECT_TRUE(Shown(reward->TapToContinueText()));
  reward->BgButton()->Click();
  // The second tap comes before any frame has run, so the view has to remember at once that it has
  // closed.
  reward->BgButton()->Click();
  EXPECT_EQ(Count(PresentResultEvent::CloseReward), 1);
  EXPECT_EQ(_events.size(), 1u);
}

TEST_F(PresentResultViewTest, AFullBoxOffersItsItemAndTheCountDownGivesItUp) {
  Project::PresentResultRewardView* reward = OpenReward(2, 3);
  ASSERT_NE(reward, nullptr);
  // Filling the gauge comes first; 3.2 s is the limit for reaching the offer, not the expected
  // time.
  ASSERT_TRUE(RunUntil([&] { return reward->GetState() == RewardState::WaitingClicked; }, FramesFor(3.2f)));
  EXPECT_TRUE(Shown(reward->ClaimButton()));
  EXPECT_TRUE(Shown(reward->NewRewardBar()));
  EXPECT_FALSE(Shown(reward->VictoryBar()));
  EXPECT_TRUE(Shown(reward->FullParticle()));
  EXPECT_FALSE(Shown(reward->PointGauge()));
  EXPECT_FALSE(Shown(reward->LoseRewardButton()));
  EXPECT_EQ(reward->CountDownText()->GetText(), "7");
  // Giving up is offered only after about two seconds of the count-down. Some 4.98 of the 7
  // seconds are left by then, which reads as 5.
  RunFrames(FramesFor(2.0f) + 1);
  EXPECT_TRUE(Shown(reward->LoseRewardButton()));
  EXPECT_EQ(reward->CountDownText()->GetText(), "5");
  EXPECT_NEAR(reward->CountDownGauge()->FillAmount(), 5.0f / 7.0f, 0.01f);
  // Letting the time run out reports the same event as tapping the lose button.
  ASSERT_TRUE(RunUntil([&] { return !_events.empty(); }, FramesFor(5.0f) + 2));
  EXPECT_EQ(_events[0].first, PresentResultEvent::ClickLoseReward);
  EXPECT_EQ(reward->CountDownText()->GetText(), "0");
  RunFrames(FramesFor(1.0f));
  reward->ClaimButton()->Click();
  reward->BgButton()->Click();
  EXPECT_EQ(_events.size(), 1u) << "once given up, nothing more is chosen";
}

TEST_F(PresentResultViewTest, AClaimedBoxOpensAndClosesByItselfOnceAndIgnoresLaterTaps) {
  Project::PresentResultRewardView* reward = OpenReward(2, 3);
  ASSERT_NE(reward, nullptr);
  ASSERT_TRUE(RunUntil([&] { return reward->GetState() == RewardState::WaitingClicked; }, FramesFor(3.2f)));
  reward->ClaimButton()->Click();
  ASSERT_EQ(_events.size(), 1u);
  EXPECT_EQ(_events[0].first, PresentResultEvent::ClickClaimReward);
  // Longer than the whole seven second count-down, which would otherwise give the item up in the
  // middle of the video.
  RunFrames(FramesFor(8.0f));
  EXPECT_EQ(_events.size(), 1u) << "the count-down waits while the video plays";
  Hud()->OpenPresentResultReward();
  EXPECT_TRUE(Shown(reward->GetStampImage()));
  EXPECT_TRUE(Shown(reward->OpenParticle()));
  EXPECT_FALSE(Shown(reward->FullParticle()));
  EXPECT_FALSE(Shown(reward->ClaimButton()));
  reward->BgButton()->Click();
  EXPECT_EQ(_events.size(), 1u) << "the opening plays out before a tap counts";
  ASSERT_TRUE(RunUntil([&] { return Count(PresentResultEvent::CloseReward) == 1; }, FramesFor(3.0f) + 2));
  reward->BgButton()->Click();
  // A late second request to open must not replay the opening. The 3.5 s that follow would be long
  // enough for another close to arrive.
  Hud()->OpenPresentResultReward();
  RunFrames(FramesFor(3.5f));
  EXPECT_EQ(Count(PresentResultEvent::CloseReward), 1);
  // Hiding the result also has to stop the opening's particles, which are still shown after the
  // close.
  Hud()->HidePresentResult();
  EXPECT_FALSE(Shown(reward->OpenParticle()));
  EXPECT_FALSE(Shown(Hud()->GetPresentResultView()));
}

TEST_F(PresentResultViewTest, ACancelledClaimVideoOffersTheItemAgainWithAFullCountDown) {
  Project::PresentResultRewardView* reward = OpenReward(2, 3);
  ASSERT_NE(reward, nullptr);
  ASSERT_TRUE(RunUntil([&] { return reward->GetState() == RewardState::WaitingClicked; }, FramesFor(3.2f)));
  // About two of the seven seconds are left here, so a count-down that merely went on would not
  // read 7 again.
  RunFrames(FramesFor(5.0f));
  reward->ClaimButton()->Click();
  Hud()->ResumePresentResultChoice();
  EXPECT_EQ(reward->GetState(), RewardState::WaitingClicked);
  EXPECT_FLOAT_EQ(reward->CountDownTimer(), Project::PresentResultRewardView::COUNT_DOWN_DURATION);
  EXPECT_EQ(reward->CountDownText()->GetText(), "7");
  // The way out stays on offer although the count-down is back at its start, where a first showing
  // would still hide it.
  EXPECT_TRUE(Shown(reward->LoseRewardButton()));
  reward->LoseRewardButton()->Click();
  // The first event is the cancelled claim; giving up afterwards counts as a new choice.
  ASSERT_EQ(_events.size(), 2u);
  EXPECT_EQ(_events[1].first, PresentResultEvent::ClickLoseReward);
}

TEST_F(PresentResultViewTest, WithoutABoxTheRewardViewClosesAtOnceAndAMissingThumbnailFallsBackToItsKind) {
  // No frame runs before the check, so the close is reported from within the call itself.
  Hud()->ShowPresentResult(nullptr, 0, 0, 1, true, 0, 0, 0, Recorder());
  ASSERT_EQ(_events.size(), 1u);
  EXPECT_EQ(_events[0].first, PresentResultEvent::CloseReward);
  EXPECT_FALSE(Shown(Hud()->GetPresentResultView()->GetRewardView()));

  // An arrow the atlas has no picture of, as a table row added without its thumbnail would be.
  _box = PresentBoxData{4, 4, 3};
  // 99 is the item asked for. The atlas has no picture for it, so the number 000 picture of the
  // arrows stands in.
  Hud()->ShowPresentResult(&_box, 99, 0, 1, true, 0, 0, 0, Recorder());
  Project::PresentResultRewardView* reward = Hud()->GetPresentResultView()->GetRewardView();
  const auto& sprite = reward->ItemThumbnailImage()->GetSprite();
  ASSERT_TRUE(sprite.has_value());
  EXPECT_EQ(sprite->name, "thumbnail_arrow_000");

  // One the atlas has shows its own picture.
  Hud()->ShowPresentResult(&_box, 2, 0, 1, true, 0, 0, 0, Recorder());
  // The same view is used again, so the fallback picture of the last showing must not stick.
  ASSERT_TRUE(reward->ItemThumbnailImage()->GetSprite().has_value());
  EXPECT_EQ(reward->ItemThumbnailImage()->GetSprite()->name, "thumbnail_arrow_002");
}

}  // namespace
