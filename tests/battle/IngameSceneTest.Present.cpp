// The scene's side of the present result on the booted game: which box is offered, what a closed
// result books into the play data, the rewarded videos' continuations, and the coins of a stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "data/remote/FirebaseController.h"
#include "frame/SceneManager.h"
#include "meta/PresentResultCoinView.h"
#include "meta/PresentResultRewardView.h"
#include "meta/PresentResultView.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/templates/SceneLoader.h"
#include "support/GameFixture.h"
#include "support/TableAssets.h"
#include "support/TempAssets.h"
#include "vorn/scene/SceneManager.h"

namespace {

using Project::IngameScene;
using Project::ItemType;
using State = IngameScene::State;
using RewardState = Project::PresentResultRewardView::State;

// Waits are written as seconds times this, so 4 * FPS allows 240 frames, and the extra 2 in 2 *
// FPS + 2 carries a wait just past the two-second mark.
constexpr int FPS = 60;

// Boots the real game and takes over only the rewarded videos. A request is stored in _ads with
// its two continuations, and nothing happens to it until the test calls one of them. That lets a
// test end a video late, twice, or after the scene is gone.
class IngameScenePresentTest : public TestSupport::GameFixture {
 protected:
  struct AdRequest {
    int rewardType = -1;
    std::function<void()> rewarded;
    std::function<void()> cancelled;
  };

  // Looks the scene up afresh on each call and gives null while another scene is the primary one.
  // The other helpers dereference the result unchecked, so call them only after BootToHome has
  // returned true.
  IngameScene* Ingame() {
    auto* m = Vorn::SceneManagement::SceneManager::Instance();
    return m ? dynamic_cast<IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
  }
  Project::CommonData& Data() { return *Project::SceneManager::Instance()->CommonData; }
  // Boots the game to stage 1's home screen; the videos are the test's to end.
  bool BootToHome() {
    // The start stage and section have to be set before the Boot scene loads, because the game
    // runs on to its home screen from there without another chance to choose.
    IngameScene::SetDeveloperStart(1, 1);
    Platform::SceneLoader::LoadSceneNow("Boot");
    if (!RunUntil([&] { return Ingame() && Ingame()->GetState() == State::Home; }, 400)) return false;
    // The opener is set on the present result of the scene that has just come up, so this has to
    // follow the wait for the home state; before it there may be no in-game scene to set it on.
    Ingame()->PresentResult().SetRewardedAdOpener([this](int type, std::function<void()> r, std::function<void()> c) {
      _ads.push_back({type, std::move(r), std::move(c)});
    });
    return true;
  }
  // With skipCoin true the result goes straight to the reward view, as after a section; with false
  // it starts on the coin view, as after a stage. The callback may run before this returns: with
  // no box left to fill, _finished has already risen when Open comes back.
  void Open(bool skipCoin) {
    Ingame()->ChangeStateToPresentResult(skipCoin, [this] { ++_finished; });
  }
  Project::PresentResultView* View() { return Ingame()->GetIngameView()->GetPresentResultView(); }
  Project::PresentResultRewardView* Reward() { return View()->GetRewardView(); }
  Project::PresentResultCoinView* Coin() { return View()->GetCoinView(); }
  static bool Shown(const Platform::Component* c) { return c && c->GetNode()->ActiveInHierarchy(); }
  // Succeeds only if this result's point fills the box. With points to spare the view ends in
  // Finished instead, and this returns false after 240 frames.
  bool ReachOffer() {
    return RunUntil([&] { return Reward()->GetState() == RewardState::WaitingClicked; }, 4 * FPS);
  }
  std::vector<int> CommonHands() const {
    std::vector<int> ids;
    for (const auto& row : Project::SceneManager::Instance()->CommonData->HandDataLoader.DataList())
      if (row.rare == 0) ids.push_back(row.id);
    return ids;
  }

  // Requests stay here in the order they were made, even once ended, so an index keeps naming the
  // same video and its continuations can be called again.
  std::vector<AdRequest> _ads;
  int _finished = 0;
};

// From level 0 with no points, one result brings the box to 1 point, which is not enough to open
// it. The view therefore reaches Finished without an offer, and the level stays at 0.
TEST_F(IngameScenePresentTest, ASectionsPointGoesIntoTheBoxAndTheResultClosesOnATapWithoutCoins) {
  ASSERT_TRUE(BootToHome());
  Data().PresentBoxLevel = 0;
  Data().PresentBoxPoint = 0;
  const int coins = Data().CoinNumber;
  Open(true);
  EXPECT_EQ(Ingame()->GetState(), State::StagePresentResult);
  EXPECT_TRUE(Shown(Reward()));
  EXPECT_FALSE(Shown(Coin())) << "after a section the reward view comes straight away";
  ASSERT_TRUE(RunUntil([&] { return Reward()->GetState() == RewardState::Finished; }, 4 * FPS));
  Reward()->BgButton()->Click();
  // The second tap lands on a result that is already closing. It must neither book another point
  // nor call the callback again, hence the 1 expected for both below.
  Reward()->BgButton()->Click();
  EXPECT_EQ(Data().PresentBoxPoint, 1);
  EXPECT_EQ(Data().PresentBoxLevel, 0);
  EXPECT_EQ(Data().CoinNumber, coins) << "the section change credits a section's coins, not the result";
  EXPECT_EQ(_finished, 1);
  EXPECT_EQ(Ingame()->GetState(), State::StageInterstitial);
}

TEST_F(IngameScenePresentTest, TheBoxSearchSkipsEmptyKindsAndEndsWithTheTable) {
  ASSERT_TRUE(BootToHome());
  // Every common hand owned: the first level (a hand) has nothing to give and is passed over, its
  // points starting again on the next level (a bracelet).
  Data().HandIds = CommonHands();
  Data().PresentBoxLevel = 0;
  // Two points are one short of a full box at this level. They are dropped with the skipped level,
  // not carried over, so the next level starts at 0 and the close below brings it to 1 instead of
  // 3.
  Data().PresentBoxPoint = 2;
  Open(true);
  EXPECT_EQ(Data().PresentBoxLevel, 1);
  EXPECT_EQ(Data().PresentBoxPoint, 0);
  EXPECT_EQ(Reward()->PointText()->GetText(), "0");
  ASSERT_TRUE(RunUntil([&] { return Reward()->GetState() == RewardState::Finished; }, 4 * FPS));
  Reward()->BgButton()->Click();
  EXPECT_EQ(Data().PresentBoxPoint, 1);
  EXPECT_EQ(_finished, 1);

  // Past the last level there is no box: nothing is shown and no point is counted.
  Data().PresentBoxLevel = 1000;
  Data().PresentBoxPoint = 5;
  Open(true);
  EXPECT_EQ(_finished, 2) << "the result closes at once";
  EXPECT_EQ(Data().PresentBoxLevel, 1000);
  EXPECT_EQ(Data().PresentBoxPoint, 5);

  // After a stage only the coin view is shown, and its close ends the result.
  Open(false);
  EXPECT_TRUE(Shown(Coin()));
  EXPECT_FALSE(Shown(Reward()));
  RunFrames(2 * FPS + 2);
  Coin()->EnoughButton()->Click();
  ASSERT_TRUE(RunUntil([&] { return _finished == 3; }, 3 * FPS));
  EXPECT_FALSE(Shown(Reward()));
  EXPECT_EQ(Data().PresentBoxPoint, 5);
}

TEST_F(IngameScenePresentTest, TheCountDownGivesTheItemUpAndTheBoxLevelAdvancesWithoutIt) {
  ASSERT_TRUE(BootToHome());
  Data().PresentBoxLevel = 0;
  Data().PresentBoxPoint = 2;
  const std::vector<int> hands = Data().HandIds;
  // The hand is read before the result opens, since giving it up or claiming it changes which one
  // comes next.
  const int offered = Data().GetNextHandIdBySequencial();
  ASSERT_NE(offered, 0);
  Open(true);
  ASSERT_TRUE(ReachOffer());
  // Nothing is clicked after the offer appears, so only the count-down can close the result within
  // these 480 frames. The hand is noted as lost, the level goes from 0 to 1 and the points return
  // to 0, while the owned hands stay as they were.
  ASSERT_TRUE(RunUntil([&] { return _finished == 1; }, 8 * FPS));
  EXPECT_EQ(Data().LostPresentHandId, offered);
  EXPECT_EQ(Data().PresentBoxLevel, 1);
  EXPECT_EQ(Data().PresentBoxPoint, 0);
  EXPECT_EQ(Data().HandIds, hands);
  EXPECT_TRUE(_ads.empty());
}

TEST_F(IngameScenePresentTest, AClaimedItemIsOwnedAndSelectedAndLateOrRepeatedVideoEndsAreIgnored) {
  ASSERT_TRUE(BootToHome());
  Data().PresentBoxLevel = 0;
  Data().PresentBoxPoint = 2;
  const int offered = Data().GetNextHandIdBySequencial();
  Open(true);
  ASSERT_TRUE(ReachOffer());
  Reward()->ClaimButton()->Click();
  ASSERT_EQ(_ads.size(), 1u);
  EXPECT_EQ(_ads[0].rewardType, Project::FirebaseController::REWARD_TYPE_SKIN);
  EXPECT_TRUE(Ingame()->PresentResult().IsAdPlaying());
  _ads[0].rewarded();
  // Only the first end of a video counts. A second reward must not add the hand again, which the
  // count of exactly 1 below checks, and a cancel after the reward must not bring the offer back.
  _ads[0].rewarded();
  _ads[0].cancelled();
  EXPECT_FALSE(Ingame()->PresentResult().IsAdPlaying());
  EXPECT_EQ(Reward()->GetState(), RewardState::Clicked) << "opening, not offered again by the late cancel";
  ASSERT_TRUE(RunUntil([&] { return _finished == 1; }, 4 * FPS));
  EXPECT_EQ(Data().SelectedHandId, offered);
  EXPECT_EQ(std::count(Data().HandIds.begin(), Data().HandIds.end(), offered), 1);
  EXPECT_EQ(Data().PresentBoxLevel, 1);
  Reward()->BgButton()->Click();
  EXPECT_EQ(_finished, 1);

  // An item already owned changes nothing, not even the selection.
  const std::vector<int> hands = Data().HandIds;
  // Hand 1 is owned already but is not the one worn, so a careless add would show up either as a
  // duplicate or as a changed selection.
  IngameScene::AddPresentResultItem(Data(), ItemType::Hand, 1);
  EXPECT_EQ(Data().HandIds, hands);
  EXPECT_EQ(Data().SelectedHandId, offered);
  IngameScene::AddPresentResultItem(Data(), ItemType::Unused, 77);
  EXPECT_EQ(Data().HandIds, hands);
}

TEST_F(IngameScenePresentTest, ACancelledClaimOffersTheItemAgainAndAStaleVideoAfterTheResultPaysNothing) {
  ASSERT_TRUE(BootToHome());
  Data().PresentBoxLevel = 0;
  Data().PresentBoxPoint = 2;
  const std::vector<int> hands = Data().HandIds;
  Open(true);
  ASSERT_TRUE(ReachOffer());
  Reward()->ClaimButton()->Click();
  _ads[0].cancelled();
  EXPECT_FALSE(Ingame()->PresentResult().IsAdPlaying());
  EXPECT_EQ(Reward()->GetState(), RewardState::WaitingClicked) << "the player can choose again";
  Reward()->ClaimButton()->Click();
  ASSERT_EQ(_ads.size(), 2u);
  // The first video's end arrives again, late: it belongs to no request any more.
  _ads[0].rewarded();
  // The second request is still open here. Had the late end of the first been accepted, it would
  // have cleared this flag and paid out the hand.
  EXPECT_TRUE(Ingame()->PresentResult().IsAdPlaying());
  _ads[1].cancelled();
  Reward()->LoseRewardButton()->Click();
  EXPECT_EQ(_finished, 1);
  // The result was closed by declining, so this reward has no offer to pay for. Declining still
  // uses the box up, which is why the level reads 1 although no hand was gained.
  _ads[1].rewarded();
  EXPECT_EQ(Data().HandIds, hands);
  EXPECT_EQ(Data().PresentBoxLevel, 1);

  // A video that ends after its scene is gone touches nothing.
  Data().PresentBoxPoint = 2;
  Open(true);
  ASSERT_TRUE(ReachOffer());
  Reward()->ClaimButton()->Click();
  ASSERT_EQ(_ads.size(), 3u);
  Platform::Destroy(Ingame()->GetNode());
  // One frame runs after Destroy so that the scene is really gone before the continuations are
  // called. The play data is reached through the scene manager and outlives it.
  RunFrames(1);
  _ads[2].rewarded();
  _ads[2].cancelled();
  EXPECT_EQ(Data().HandIds, hands);
}

// Stage 1 worth 300 coins, 100 a section.
class IngameScenePresentCoinTest : public IngameScenePresentTest {
 protected:
  // Writes the stage table in the constructor, so that it is in place before any test boots the
  // game. Stage 1 gets three rows of its own and the remaining stages keep their shipped ones.
  IngameScenePresentCoinTest() {
    std::ifstream in(DataTest::ShippedAssetDir() / "Common/Data/StageData/StageData.csv");
    std::stringstream table;
    table << "stage_id,section_id,coin\n1,1,100\n1,2,100\n1,3,100\n";
    std::string line;
    std::getline(in, line);
    // The header was read off above and replaced by the one written here. The prefix test is tied
    // to the start of the line and includes the comma: "1,2,..." is dropped, while "11,1,..."
    // stays.
    while (std::getline(in, line))
      if (line.rfind("1,", 0) != 0) table << line << "\n";
    _assets.Write("Common/Data/StageData/StageData", table.str(), "csv");
  }
  // Returns on the very frame the roulette shows the coefficient, so a click made directly
  // afterwards is taken at that value. Running frames in between would let it swing on.
  bool SwingTo(int coef) {
    return RunUntil([&] { return Coin()->GetRoulette()->BonusCoef() == coef; }, 200);
  }
  // Plays the coin view out and gives up the box that follows, if any.
  void FinishCoinsAndBox() {
    ASSERT_TRUE(RunUntil([&] { return Shown(Reward()) || _finished > 0; }, 4 * FPS));
    if (_finished == 0) {
      // The box that follows may only gain a point, which ends in Finished and needs a tap, or may
      // fill up and make an offer, which has to be declined. Both ways must end in a single
      // callback.
      ASSERT_TRUE(RunUntil([&] { return Reward()->GetState() != RewardState::Playing; }, 4 * FPS));
      if (Reward()->GetState() == RewardState::Finished)
        Reward()->BgButton()->Click();
      else {
        RunFrames(2 * FPS + 2);
        Reward()->LoseRewardButton()->Click();
      }
    }
    EXPECT_EQ(_finished, 1);
  }
  TestSupport::TempAssets _assets;
};

// The tripled stage is worth 3 * 300 = 900, but the first two sections' 200 count as credited on
// the way, so the result adds 900 - 200 = 700 and 1000 becomes 1700.
TEST_F(IngameScenePresentCoinTest, AThreefoldBonusOfAThreeHundredCoinStageCreditsSevenHundred) {
  ASSERT_TRUE(BootToHome());
  Data().CoinNumber = 1000;
  Open(false);
  ASSERT_TRUE(SwingTo(3));
  EXPECT_EQ(Coin()->BonusCoinNumberText()->GetText(), "+900");
  Coin()->BonusButton()->Click();
  ASSERT_EQ(_ads.size(), 1u);
  EXPECT_EQ(_ads[0].rewardType, Project::FirebaseController::REWARD_TYPE_COIN);
  // A second press while the video is still open must not ask for another one.
  Coin()->BonusButton()->Click();
  EXPECT_EQ(_ads.size(), 1u);
  _ads[0].rewarded();
  FinishCoinsAndBox();
  EXPECT_EQ(Data().CoinNumber, 1700);
}

TEST_F(IngameScenePresentCoinTest, ACancelledBonusVideoLeavesThePlainAmountToTake) {
  ASSERT_TRUE(BootToHome());
  Data().CoinNumber = 1000;
  Open(false);
  RunFrames(2);
  Coin()->BonusButton()->Click();
  _ads[0].cancelled();
  EXPECT_EQ(Coin()->GetState(), Project::PresentResultCoinView::State::WaitingClicked);
  Coin()->EnoughButton()->Click();
  FinishCoinsAndBox();
  EXPECT_EQ(Data().CoinNumber, 1100) << "the last section's 100; the others were credited on the way";
}

}  // namespace
