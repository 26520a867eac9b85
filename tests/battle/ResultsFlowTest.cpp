// The results' bookkeeping on play data of the test's: what a won section and a finished stage
// credit and save, the retry's count, and the two decisions the result screens ask for.
#include "battle/ResultsFlow.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/CommonData.h"
#include "data/StageData.h"
#include "persistence/PlayerPrefs.h"
#include "support/TableAssets.h"
#include "support/TempDataDir.h"

namespace {

using Project::CommonData;
using Project::ResultsFlow;

class ResultsFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataTest::UseShippedAssets();
    PlayerPrefs::Reset();
    _data = std::make_unique<CommonData>();
    _results = ResultsFlow([this] { return _data.get(); });
  }
  void TearDown() override { PlayerPrefs::Reset(); }
  // What a new run would read back.
  std::unique_ptr<CommonData> Reloaded() {
    PlayerPrefs::Reset();
    auto data = std::make_unique<CommonData>();
    data->LoadPlayData();
    return data;
  }

  TestSupport::TempDataDir _dir;
  std::unique_ptr<CommonData> _data;
  ResultsFlow _results;
};

TEST_F(ResultsFlowTest, AWonSectionAndAFinishedStageAreCreditedAndSaved) {
  Project::StageData row;
  row.coin = 30;
  _data->CoinNumber = 9'999'980;
  _data->TotalSectionNumber = 4;
  _results.EnterSection(2);
  _results.CreditFinishedSection(&row);
  auto saved = Reloaded();
  EXPECT_EQ(saved->CoinNumber, 9'999'999) << "capped";
  EXPECT_EQ(saved->TotalSectionNumber, 5);
  EXPECT_EQ(saved->SectionId, 2);
  EXPECT_EQ(ResultsFlow::CoinsAfterSection(100, &row), 130);
  EXPECT_EQ(ResultsFlow::CoinsAfterSection(100, nullptr), 100) << "a section without a row pays nothing";

  _data->StageId = 4;
  _results.AdvanceToNextStage();
  saved = Reloaded();
  EXPECT_EQ(saved->StageId, 5);
  EXPECT_EQ(saved->SectionId, 1);
  EXPECT_EQ(saved->TotalSectionNumber, 6);

  _results.CountRetry();
  _results.CountRetry();
  EXPECT_EQ(Reloaded()->RetryInterstitialCandidateCount, 2);
}

TEST_F(ResultsFlowTest, TheReviewComesAtItsSectionCountAndTheStageResultWaitsWhenNothingIsLeftToWin) {
  for (const int total : {2, 3, 4}) {
    _data->TotalSectionNumber = total;
    EXPECT_EQ(_results.IsStoreReviewTurn(), total == 3) << total;
  }
  _data->PresentBoxLevel = 0;
  EXPECT_TRUE(_results.StageResultAdvancesByItself());
  _data->PresentBoxLevel = 100000;  // past the present box table
  EXPECT_FALSE(_results.StageResultAdvancesByItself());
  // Without play data nothing is decided and nothing breaks.
  const ResultsFlow none;
  EXPECT_FALSE(none.IsStoreReviewTurn());
  EXPECT_EQ(none.CoinNumber(), 0);
}

}  // namespace
