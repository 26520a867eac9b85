// A save from a later version, edited by hand or damaged holds numbers the game cannot go on from:
// each is mended to the nearest one it can, with a warning naming the key, and the rest stays.
#include "data/PlayDataRanges.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "data/CommonData.h"
#include "persistence/PlayerPrefs.h"
#include "platform/device/Log.h"
#include "platform/storage/DataDirectory.h"
#include "support/TableAssets.h"

namespace {

using Project::CommonData;
namespace fs = std::filesystem;

// Each test starts from an empty store in a temporary data directory, so no saved value passes
// from one test to the next or comes from a real save.
class PlayDataRangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataTest::UseShippedAssets();
    // The process id keeps test programs that run at the same time apart. Tests within one process
    // share the name, so whatever is left there is deleted before the directory is made again.
    _dataDir = fs::temp_directory_path() / ("ct-ranges-" + std::to_string(::getpid()));
    fs::remove_all(_dataDir);
    fs::create_directories(_dataDir);
    Platform::DataDirectory::SetPath(_dataDir.string());
    // The reset follows the new path, so whatever it touches on disk lies in the temporary
    // directory. TearDown likewise resets before it gives the path up, and deletes the directory
    // last.
    PlayerPrefs::Reset();
  }
  void TearDown() override {
    PlayerPrefs::Reset();
    Platform::DataDirectory::SetPath("");
    fs::remove_all(_dataDir);
  }
  fs::path _dataDir;
};

struct IntCase {
  const char* key;
  int stored;
  // A pointer to member lets one loop read a different field of CommonData for each row.
  int CommonData::*member;
  int expected;
};

TEST_F(PlayDataRangesTest, NumbersTheGameCannotCountOnFromAreMendedToTheNearestItCan) {
  // Values that are too low go to the field's lower limit and values that are too high to its
  // upper one. The lower limit differs by field: a stage of -7 becomes 1, but a section of -1
  // becomes 0.
  const IntCase cases[] = {
      {CommonData::PLAYER_PREFS_KEY_STAGE_ID, 0, &CommonData::StageId, 1},
      {CommonData::PLAYER_PREFS_KEY_STAGE_ID, -7, &CommonData::StageId, 1},
      {CommonData::PLAYER_PREFS_KEY_STAGE_ID, INT_MAX, &CommonData::StageId, Project::MAX_SAVED_STAGE_ID},
      {CommonData::PLAYER_PREFS_KEY_SECTION_ID, -1, &CommonData::SectionId, 0},
      {CommonData::PLAYER_PREFS_KEY_SECTION_ID, 1000, &CommonData::SectionId, Project::MAX_SAVED_SECTION_ID},
      {CommonData::PLAYER_PREFS_KEY_RANDOM_STAGE_MESH_ID, INT_MAX, &CommonData::RandomStageMeshId, 66},
      {CommonData::PLAYER_PREFS_KEY_RANDOM_STAGE_MESH_ID, -3, &CommonData::RandomStageMeshId, 1},
      {CommonData::PLAYER_PREFS_KEY_COIN_NUMBER, INT_MIN, &CommonData::CoinNumber, 0},
      {CommonData::PLAYER_PREFS_KEY_COIN_NUMBER, INT_MAX, &CommonData::CoinNumber, Project::MAX_SAVED_COINS},
      {CommonData::PLAYER_PREFS_KEY_PRESENT_BOX_LEVEL, INT_MAX, &CommonData::PresentBoxLevel, Project::MAX_SAVED_COUNT},
      {CommonData::PLAYER_PREFS_KEY_PRESENT_BOX_POINT, -9, &CommonData::PresentBoxPoint, 0},
      {CommonData::PLAYER_PREFS_KEY_SHOP_UNLOCK_RANDOM_LEVEL_ARROW, -1, &CommonData::ShopUnlockRandomLevelArrow, 1},
      {CommonData::PLAYER_PREFS_KEY_RETRY_INTERSTITIAL_CANDIDATE_COUNT, INT_MAX,
       &CommonData::RetryInterstitialCandidateCount, Project::MAX_SAVED_COUNT},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
    PlayerPrefs::Reset();
    // The coins are written before the row's own key. In the coin rows the damaged value then
    // replaces the 120; in the other order 120 would replace it and nothing would need mending.
    PlayerPrefs::SetInt(CommonData::PLAYER_PREFS_KEY_COIN_NUMBER, 120);
    PlayerPrefs::SetInt(c.key, c.stored);
    // The capture is made anew for each row and before the load, so a warning from an earlier row
    // cannot pass for this one.
    Platform::Log::Capture log;
    CommonData data;
    data.LoadPlayData();
    EXPECT_EQ(data.*c.member, c.expected);
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, c.key));
    // The coin rows changed the coins themselves, so only the other rows can expect the 120 to
    // survive.
    if (c.member != &CommonData::CoinNumber) {
      EXPECT_EQ(data.CoinNumber, 120) << "the rest of the save stays";
    }
  }
}

TEST_F(PlayDataRangesTest, ACountPastEveryStageIsCountedAnewAndAnInRangeSaveIsLeftAlone) {
  PlayerPrefs::SetInt(CommonData::PLAYER_PREFS_KEY_STAGE_ID, 3);
  PlayerPrefs::SetInt(CommonData::PLAYER_PREFS_KEY_SECTION_ID, 2);
  PlayerPrefs::SetInt(CommonData::PLAYER_PREFS_KEY_TOTAL_SECTION_NUMBER, INT_MAX);
  {
    CommonData data;
    data.LoadPlayData();
    // This object never loads. It gets the same stage and section by hand and counts from them, so
    // the expected total follows the stage table and is not a number fixed here.
    CommonData fresh;
    fresh.StageId = 3;
    fresh.SectionId = 2;
    fresh.ReCalcTotalSectionNumber();
    EXPECT_EQ(data.TotalSectionNumber, fresh.TotalSectionNumber);
  }
  // A save within every range loads without a word.
  PlayerPrefs::SetInt(CommonData::PLAYER_PREFS_KEY_TOTAL_SECTION_NUMBER, 9);
  // The capture starts after the load above, which had a total to mend and is not meant to be
  // silent.
  Platform::Log::Capture log;
  CommonData data;
  data.LoadPlayData();
  // The load has already been through the ranges, so a second pass must report that it changed
  // nothing.
  EXPECT_FALSE(Project::MendPlayDataRanges(data));
  EXPECT_EQ(data.TotalSectionNumber, 9);
  EXPECT_FALSE(log.Contains(Platform::Log::Level::Warning, "Play data"));
}

TEST_F(PlayDataRangesTest, AWornItemTheGameDoesNotKnowIsTheDefaultOne) {
  // The values lie on both sides of the known ids: two below them and two far above.
  for (const int worn : {-1, 0, 999, INT_MAX}) {
    SCOPED_TRACE(worn);
    PlayerPrefs::Reset();
    PlayerPrefs::SetString(CommonData::PLAYER_PREFS_KEY_ARROW_IDS, "1,2");
    PlayerPrefs::SetInt(CommonData::PLAYER_PREFS_KEY_SELECTED_ARROW_ID, worn);
    PlayerPrefs::SetInt(CommonData::PLAYER_PREFS_KEY_SELECTED_HAND_ID, worn);
    CommonData data;
    data.LoadPlayData();
    EXPECT_EQ(data.SelectedArrowId, CommonData::DEFAULT_ARROW_ID);
    EXPECT_EQ(data.SelectedHandId, CommonData::DEFAULT_HAND_ID);
    EXPECT_EQ(data.ArrowIds, (std::vector<int>{1, 2})) << "what is owned stays";
  }
  // There is no reset here, so the owned arrows 1 and 2 from the last round are still stored.
  // Arrow 2 is among them and is kept, which shows that the default replaces only an unknown id.
  PlayerPrefs::SetInt(CommonData::PLAYER_PREFS_KEY_SELECTED_ARROW_ID, 2);
  CommonData data;
  data.LoadPlayData();
  EXPECT_EQ(data.SelectedArrowId, 2);
}

}  // namespace
