// The play-data schema against the save format: a save file written by this build is committed
// (tests/data/saves/), and every field it holds must still load to what was written. A change of a
// key, its order, a stored form or a first-start value fails here, loudly, before a player's save
// meets it.
//
// After a deliberate change of the format (with a migration for old saves), write the file anew:
//   CT_WRITE_SAVE_FIXTURE=1 build/debug/tests/tests_data --gtest_filter='PlayDataSchema*'
#include "data/PlayDataSchema.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "persistence/PlayerPrefs.h"
#include "support/TableAssets.h"
#include "support/TempDataDir.h"

namespace {

using Project::CommonData;
using Project::PlayDataField;
using Value = PlayDataField::Value;
namespace fs = std::filesystem;

fs::path CommittedSave() {
  return fs::path(CT_TEST_SOURCE_DIR) / "tests/data/saves" / std::string(PlayerPrefs::FileName);
}

// What the committed save holds: no field at its first-start value, every list with more than one
// entry.
const std::map<std::string, Value, std::less<>>& WrittenValues() {
  static const std::map<std::string, Value, std::less<>> values = {
      {"isSoundOn", false},
      {"isVibrationOn", false},
      {"stageId", 71},
      {"sectionId", 3},
      {"randomStageMeshId", 12},
      {"totalSectionNumber", 333},
      {"coinNumber", 9'999'999},
      {"handIds", std::vector<int>{1, 4, 2}},
      {"selectedHandId", 4},
      {"lostPresentHandId", 3},
      {"braceletIds", std::vector<int>{1, 9}},
      {"selectedBraceletId", 9},
      {"lostPresentBraceletId", 5},
      {"arrowIds", std::vector<int>{1, 2, 3, 10}},
      {"selectedArrowId", 10},
      {"lostPresentArrowId", 6},
      {"presentBoxLevel", 7},
      {"presentBoxPoint", 2},
      {"shopUnlockRandomLevelHand", 3},
      {"shopUnlockRandomLevelBracelet", 4},
      {"shopUnlockRandomLevelArrow", 5},
      {"shopRareItemVideoViewCounts", PlayDataField::VideoCounts{{11, 1, 2}, {9, 2, 3}}},
      {"retryInterstitialCandidateCount", 2},
  };
  return values;
}

class PlayDataSchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataTest::UseShippedAssets();
    PlayerPrefs::Reset();
  }
  void TearDown() override { PlayerPrefs::Reset(); }
  TestSupport::TempDataDir _dir;
};

TEST_F(PlayDataSchemaTest, EveryFieldHasOneKeyAMissingValueOfItsTypeAndItsFirstStartValue) {
  const CommonData firstStart;
  std::set<std::string_view> keys;
  Project::ForEachPlayDataField(firstStart, [&](const PlayDataField& field, const auto& member) {
    using T = std::decay_t<decltype(member)>;
    SCOPED_TRACE(std::string(field.key));
    EXPECT_TRUE(keys.insert(field.key).second) << "a key used twice";
    ASSERT_TRUE(std::holds_alternative<T>(field.missing)) << "the missing value is not of the member's type";
    // A save without the key gives what a first start has; the section counter alone is counted anew.
    if (field.key != CommonData::PLAYER_PREFS_KEY_TOTAL_SECTION_NUMBER) {
      EXPECT_TRUE(std::get<T>(field.missing) == member);
    }
  });
  EXPECT_EQ(keys.size(), WrittenValues().size()) << "the committed save's table misses a field";
}

TEST_F(PlayDataSchemaTest, TheCommittedSaveLoadsEveryFieldAndIsWrittenBackTheSame) {
  if (std::getenv("CT_WRITE_SAVE_FIXTURE")) {
    CommonData data;
    Project::ForEachPlayDataField(data, [](const PlayDataField& field, auto& member) {
      member = std::get<std::decay_t<decltype(member)>>(WrittenValues().at(std::string(field.key)));
    });
    data.SavePlayData();
    fs::copy_file(PlayerPrefs::FilePath(), CommittedSave(), fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << CommittedSave();
  }
  ASSERT_TRUE(fs::exists(CommittedSave()));
  fs::copy_file(CommittedSave(), _dir.Dir() / std::string(PlayerPrefs::FileName));

  CommonData data;
  data.LoadPlayData();
  size_t checked = 0;
  Project::ForEachPlayDataField(std::as_const(data), [&](const PlayDataField& field, const auto& member) {
    SCOPED_TRACE(std::string(field.key));
    const auto written = WrittenValues().find(field.key);
    ASSERT_NE(written, WrittenValues().end()) << "a field the committed save does not hold";
    EXPECT_TRUE(std::get<std::decay_t<decltype(member)>>(written->second) == member);
    ++checked;
  });
  EXPECT_EQ(checked, WrittenValues().size());

  // Saved again, the store holds the same keys in the same order with the same stored text.
  PlayerPrefs::PlayerPrefsData committed;
  ASSERT_EQ(committed.Load(CommittedSave().string(), true), PlayerPrefs::PlayerPrefsData::LoadStatus::Loaded);
  data.SavePlayData();
  PlayerPrefs::PlayerPrefsData rewritten;
  ASSERT_EQ(rewritten.Load(PlayerPrefs::FilePath(), true), PlayerPrefs::PlayerPrefsData::LoadStatus::Loaded);
  ASSERT_EQ(rewritten.Keys(), committed.Keys());
  for (size_t i = 0; i < committed.GetCount(); ++i)
    EXPECT_EQ(PlayerPrefs::PlayerPrefsData::ToText(rewritten.Values()[i]),
              PlayerPrefs::PlayerPrefsData::ToText(committed.Values()[i]))
        << committed.Keys()[i];
}

}  // namespace
