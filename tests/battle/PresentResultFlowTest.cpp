// The present-result part on its own, with a host of the test's and no view: what a closed result
// books into the play data, and that each result's continuation runs once and only for its result.
#include "battle/PresentResultFlow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "platform/device/Log.h"
#include "support/TableAssets.h"

namespace {

using Project::ItemType;
using Project::PresentBoxData;
using Project::PresentResultFlow;

class PresentResultFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataTest::UseShippedAssets();
    _data = std::make_unique<Project::CommonData>();
    PresentResultFlow::Host host;
    host.playData = [this] { return _data.get(); };
    host.enterResultState = [this] { _states.push_back(_state = "result"); };
    host.enterInterstitialState = [this] { _states.push_back(_state = "interstitial"); };
    host.isInResultState = [this] { return _state == "result"; };
    host.isInInterstitialState = [this] { return _state == "interstitial"; };
    // The interstitial is held until the test lets it end.
    host.openInterstitial = [this](PresentResultFlow::Continuation next) { _interstitials.push_back(std::move(next)); };
    _flow.SetHost(std::move(host));
  }

  std::unique_ptr<Project::CommonData> _data;
  PresentResultFlow _flow;
  std::string _state;
  std::vector<std::string> _states;
  std::vector<PresentResultFlow::Continuation> _interstitials;
};

TEST_F(PresentResultFlowTest, AClosedResultBooksTheBoxTheItemAndTheStagesCoins) {
  const PresentBoxData box{1, 3, static_cast<int>(ItemType::Hand)};
  struct Case {
    const char* name;
    bool skipCoin, withBox, opened;
    int pointBefore, coinsBefore, addCoin;
    int point, level, coins;
    bool itemOwned;
  };
  const Case cases[] = {
      {"a point into the box", true, true, false, 0, 10, 50, 1, 0, 10, false},
      {"the box fills, claimed", true, true, true, 2, 10, 50, 0, 1, 10, true},
      {"the box fills, given up", true, true, false, 2, 10, 50, 0, 1, 10, false},
      {"no box shown", true, false, true, 2, 10, 50, 2, 0, 10, false},
      {"a stage's end pays its coins", false, true, false, 0, 10, 50, 1, 0, 60, false},
      {"the coins stop at the cap", false, false, false, 0, 9'999'990, 50, 0, 0, 9'999'999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _data->PresentBoxLevel = 0;
    _data->PresentBoxPoint = c.pointBefore;
    _data->CoinNumber = c.coinsBefore;
    _data->HandIds = {Project::CommonData::DEFAULT_HAND_ID};
    {
      Platform::Log::Capture quiet;  // no view: the result is skipped, and says so
      _flow.Open(c.skipCoin, 0, nullptr);
    }
    _data->PresentBoxPoint = c.pointBefore;  // the skipped result booked nothing
    _flow.OnClose(c.addCoin, Project::IngameRule::STAGE_PRESENT_BOX_POINT, c.opened, c.withBox ? &box : nullptr, 1,
                  ItemType::Hand, 7, nullptr);
    EXPECT_EQ(_data->PresentBoxPoint, c.point);
    EXPECT_EQ(_data->PresentBoxLevel, c.level);
    EXPECT_EQ(_data->CoinNumber, c.coins);
    const bool owned = std::count(_data->HandIds.begin(), _data->HandIds.end(), 7) == 1;
    EXPECT_EQ(owned, c.itemOwned);
    EXPECT_EQ(_data->SelectedHandId == 7, c.itemOwned) << "a won item is equipped at once";
    _data->SelectedHandId = Project::CommonData::DEFAULT_HAND_ID;
  }
}

TEST_F(PresentResultFlowTest, EachResultsContinuationRunsOnceAndOnlyForItsOwnResult) {
  Platform::Log::Capture log;
  int first = 0, second = 0;
  _flow.Open(true, 40, [&] { ++first; });
  EXPECT_EQ(_states, (std::vector<std::string>{"result", "interstitial"})) << "no view: closed at once";
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "no in-game view"));
  ASSERT_EQ(_interstitials.size(), 1u);

  // A second result opens before the first one's interstitial ended: the late end changes nothing.
  _flow.Open(true, 40, [&] { ++second; });
  ASSERT_EQ(_interstitials.size(), 2u);
  _interstitials[0]();
  EXPECT_EQ(first, 0);
  _interstitials[1]();
  _interstitials[1]();
  EXPECT_EQ(second, 1);

  // Nor does an end that comes after the scene left the interstitial.
  _flow.Open(true, 40, [&] { ++second; });
  _state = "playing";
  _interstitials.back()();
  EXPECT_EQ(second, 1);
}

TEST(PresentResultFlowCoinTest, AStagePastTheTableEarnsWhatItsLayoutEarns) {
  DataTest::UseShippedAssets();
  Project::CommonData data;
  data.StageId = 3;
  const int third = PresentResultFlow::CalcStageTotalCoin(data);
  EXPECT_GT(third, 0);
  data.StageId = 100000;
  data.RandomStageMeshId = 3;
  EXPECT_EQ(PresentResultFlow::CalcStageTotalCoin(data), third);
}

}  // namespace
