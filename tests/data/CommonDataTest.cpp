/*
 * Pins what the player's save data must survive: loading with defaults, saving, reading damaged
 * values, and the item, price and text rules computed from it. The save tests write through
 * CommonData or plant raw values straight into PlayerPrefs, then load and compare. The rule tests
 * set public fields by hand and skip loading, since the catalogue tables are already read when a
 * CommonData is constructed. PlayerPrefs, the data path, the asset root and the random generator
 * are process-wide, so the fixture sets them before each test. Expected ids, prices and stage
 * counts come from the shipped tables, so a content change can require new numbers here.
 */
#include "data/CommonData.h"
#include "data/ShopItem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "persistence/PlayerPrefs.h"
#include "platform/device/Log.h"
#include "platform/random/Random.h"
#include "platform/storage/DataDirectory.h"
#include "support/TableAssets.h"
#include "vorn/data/CsvLoadError.h"

namespace {

using Project::CommonData;
using Project::ItemType;
using Project::Rarity;
using Project::ShopItem;
namespace fs = std::filesystem;

// Every test gets its own empty data folder, so the save file it reads is the one it wrote.
class CommonDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The asset root is process-wide. The damaged-table test leaves it pointing into a folder that
    // TearDown deletes, so it has to be set again here for the next test of this fixture.
    DataTest::UseShippedAssets();
    // The process id and the test name together keep test processes running side by side out of
    // each other's folder.
    _dataDir = fs::temp_directory_path() / ("ct-data-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a folder left by an aborted run can carry the same name. Its save
    // file would then show up as this test's data.
    fs::remove_all(_dataDir);
    fs::create_directories(_dataDir);
    Platform::DataDirectory::SetPath(_dataDir.string());
    // The reset follows SetPath so that values held from an earlier test are dropped and the next
    // read goes to the new folder.
    PlayerPrefs::Reset();
    // A fixed seed makes the random draws below repeat from run to run, so a failure can be
    // reproduced.
    Platform::Random::InitState(1234);
  }
  void TearDown() override {
    // The reset and the path change come before the folder is deleted, so the store no longer
    // points at a directory that is gone.
    PlayerPrefs::Reset();
    Platform::DataDirectory::SetPath("");
    fs::remove_all(_dataDir);
  }

  // Forgets the in-memory store and reads what is on disk, as a new run would.
  static void Restart() { PlayerPrefs::Reset(); }

  // TearDown deletes this whole tree, so anything a test puts below it, such as the copied assets
  // of the damaged-table test, is cleaned up too.
  fs::path _dataDir;
};

TEST_F(CommonDataTest, FirstStartGivesTheDefaults) {
  CommonData data;
  data.LoadPlayData();
  EXPECT_TRUE(data.IsSoundOn);
  EXPECT_TRUE(data.IsVibrationOn);
  EXPECT_EQ(data.StageId, 1);
  EXPECT_EQ(data.SectionId, 1);
  EXPECT_EQ(data.RandomStageMeshId, 1);
  EXPECT_EQ(data.TotalSectionNumber, 1);  // recomputed from stage 1, section 1
  EXPECT_EQ(data.CoinNumber, 0);
  // Id 1 of each kind is owned and selected from the start, whereas 0 in the lost-present fields
  // means that no present was declined.
  EXPECT_EQ(data.HandIds, std::vector<int>{1});
  EXPECT_EQ(data.BraceletIds, std::vector<int>{1});
  EXPECT_EQ(data.ArrowIds, std::vector<int>{1});
  EXPECT_EQ(data.SelectedHandId, 1);
  EXPECT_EQ(data.SelectedBraceletId, 1);
  EXPECT_EQ(data.SelectedArrowId, 1);
  EXPECT_EQ(data.LostPresentHandId, 0);
  EXPECT_EQ(data.LostPresentBraceletId, 0);
  EXPECT_EQ(data.LostPresentArrowId, 0);
  EXPECT_EQ(data.PresentBoxLevel, 0);
  EXPECT_EQ(data.PresentBoxPoint, 0);
  EXPECT_EQ(data.ShopUnlockRandomLevelHand, 1);
  EXPECT_EQ(data.ShopUnlockRandomLevelBracelet, 1);
  EXPECT_EQ(data.ShopUnlockRandomLevelArrow, 1);
  EXPECT_TRUE(data.ShopRareItemVideoViewCounts.empty());
  EXPECT_EQ(data.RetryInterstitialCandidateCount, 0);
  EXPECT_TRUE(data.Transition == Platform::Ref<Project::Transition>());  // handed over later
  // Loading alone writes nothing.
  EXPECT_FALSE(fs::exists(_dataDir / std::string(PlayerPrefs::FileName)));
}

// Each value differs from its first-start default, so a field missing from either the save or the
// load shows up as its default. The hand, bracelet and arrow counterparts also differ from one
// another, which exposes swapped keys.
TEST_F(CommonDataTest, EverySavedFieldSurvivesARestart) {
  {
    // This object lives in its own scope, so the one that loads later can only know what reached
    // the disk.
    CommonData data;
    data.LoadPlayData();
    data.IsSoundOn = false;
    data.IsVibrationOn = false;
    data.StageId = 71;
    data.SectionId = 3;
    data.RandomStageMeshId = 12;
    // This is deliberately not what stage 71 would give when recomputed, 4 * (71 - 66) = 20.
    // Getting 333 back shows that a stored non-negative counter is kept.
    data.TotalSectionNumber = 333;
    data.CoinNumber = 9999999;
    data.HandIds = {1, 4, 2};
    data.SelectedHandId = 4;
    data.LostPresentHandId = 3;
    data.BraceletIds = {1, 9};
    data.SelectedBraceletId = 9;
    data.LostPresentBraceletId = 5;
    data.ArrowIds = {1, 2, 3, 10};
    data.SelectedArrowId = 10;
    data.LostPresentArrowId = 6;
    data.PresentBoxLevel = 7;
    data.PresentBoxPoint = 2;
    data.ShopUnlockRandomLevelHand = 3;
    data.ShopUnlockRandomLevelBracelet = 4;
    data.ShopUnlockRandomLevelArrow = 5;
    data.ShopRareItemVideoViewCounts = {{11, 1, 2}, {9, 2, 3}};
    data.RetryInterstitialCandidateCount = 2;
    data.SavePlayData();
  }
  EXPECT_FALSE(PlayerPrefs::IsDataChanged());  // the save wrote the file at once
  Restart();

  // A new object starts without the saved values, so each match below has to come from the load.
  CommonData data;
  data.LoadPlayData();
  EXPECT_FALSE(data.IsSoundOn);
  EXPECT_FALSE(data.IsVibrationOn);
  EXPECT_EQ(data.StageId, 71);
  EXPECT_EQ(data.SectionId, 3);
  EXPECT_EQ(data.RandomStageMeshId, 12);
  EXPECT_EQ(data.TotalSectionNumber, 333);
  EXPECT_EQ(data.CoinNumber, 9999999);
  EXPECT_EQ(data.HandIds, (std::vector<int>{1, 4, 2}));
  EXPECT_EQ(data.SelectedHandId, 4);
  EXPECT_EQ(data.LostPresentHandId, 3);
  EXPECT_EQ(data.BraceletIds, (std::vector<int>{1, 9}));
  EXPECT_EQ(data.SelectedBraceletId, 9);
  EXPECT_EQ(data.LostPresentBraceletId, 5);
  EXPECT_EQ(data.ArrowIds, (std::vector<int>{1, 2, 3, 10}));
  EXPECT_EQ(data.SelectedArrowId, 10);
  EXPECT_EQ(data.LostPresentArrowId, 6);
  EXPECT_EQ(data.PresentBoxLevel, 7);
  EXPECT_EQ(data.PresentBoxPoint, 2);
  EXPECT_EQ(data.ShopUnlockRandomLevelHand, 3);
  EXPECT_EQ(data.ShopUnlockRandomLevelBracelet, 4);
  EXPECT_EQ(data.ShopUnlockRandomLevelArrow, 5);
  // ASSERT rather than EXPECT, because the next lines index the vector and a short list must end
  // the test first.
  ASSERT_EQ(data.ShopRareItemVideoViewCounts.size(), 2u);
  // Checking the second record shows both that the list is stored beyond its first entry and that
  // its order is kept.
  EXPECT_EQ(data.ShopRareItemVideoViewCounts[1].ItemId, 9);
  EXPECT_EQ(data.ShopRareItemVideoViewCounts[1].ItemType, 2);
  EXPECT_EQ(data.ShopRareItemVideoViewCounts[1].ViewCount, 3);
  EXPECT_EQ(data.RetryInterstitialCandidateCount, 2);
}

// The stored forms are what older saves hold: keys in the property order, lists as bare
// comma-joined ids, the video counters as a JSON array of records with members in their order.
TEST_F(CommonDataTest, SaveWritesTheStoredFormsInPropertyOrder) {
  CommonData data;
  data.LoadPlayData();
  data.HandIds = {1, 5, 3};
  // The empty list is saved to show its stored form, an empty text under a key that is still
  // written.
  data.BraceletIds = {};
  data.ShopRareItemVideoViewCounts = {{11, 1, 2}};
  data.SavePlayData();

  // A separate reader parses the file itself, so the checks see what is on disk and not the values
  // PlayerPrefs holds in memory.
  PlayerPrefs::PlayerPrefsData file;
  ASSERT_EQ(file.Load(PlayerPrefs::FilePath(), true), PlayerPrefs::PlayerPrefsData::LoadStatus::Loaded);
  const std::vector<std::string> expectedKeys = {"isSoundOn",
                                                 "isVibrationOn",
                                                 "stageId",
                                                 "sectionId",
                                                 "randomStageMeshId",
                                                 "totalSectionNumber",
                                                 "coinNumber",
                                                 "handIds",
                                                 "selectedHandId",
                                                 "lostPresentHandId",
                                                 "braceletIds",
                                                 "selectedBraceletId",
                                                 "lostPresentBraceletId",
                                                 "arrowIds",
                                                 "selectedArrowId",
                                                 "lostPresentArrowId",
                                                 "presentBoxLevel",
                                                 "presentBoxPoint",
                                                 "shopUnlockRandomLevelHand",
                                                 "shopUnlockRandomLevelBracelet",
                                                 "shopUnlockRandomLevelArrow",
                                                 "shopRareItemVideoViewCounts",
                                                 "retryInterstitialCandidateCount"};
  // Comparing whole vectors makes a missing key, an extra key and a changed order all fail.
  EXPECT_EQ(file.Keys(), expectedKeys);
  const auto text = [&](const char* key) { return PlayerPrefs::PlayerPrefsData::ToText(*file.Get(key)); };
  // Booleans are stored as numbers, so true appears as 1.
  EXPECT_EQ(text("isSoundOn"), "1");
  EXPECT_EQ(text("handIds"), "1,5,3");
  EXPECT_EQ(text("braceletIds"), "");
  EXPECT_EQ(text("shopRareItemVideoViewCounts"), R"([{"ItemId":11,"ItemType":1,"ViewCount":2}])");
}

// The id list is read all or nothing: one bad piece discards the good ones too, and the result is
// the starting list {1}.
TEST_F(CommonDataTest, IdListWithAnyBadPieceReadsAsTheDefault) {
  struct Case {
    const char* stored;
    std::vector<int> expected;
  };
  // In "2,99999999999" the second number does not fit an int, so the answer is {1} and not {2}.
  // Repeated ids are no error, and "4,4" keeps both.
  const Case cases[] = {
      {"", {1}},       // what an empty list saves as
      {"1,x,3", {1}},  // one non-numeric piece spoils the list
      {"1,,3", {1}},   // so does an empty one
      {"1,3,", {1}},   {"2,99999999999", {1}},
      {"7", {7}},      {"1, 2,+3", {1, 2, 3}},  // the number parser allows spaces and a sign
      {"4,4", {4, 4}},
  };
  for (const Case& c : cases) {
    // The value goes into the in-memory store, which LoadPlayData reads, so the loop needs neither
    // a save nor a restart.
    PlayerPrefs::SetString(CommonData::PLAYER_PREFS_KEY_HAND_IDS, c.stored);
    // A new object per case keeps the list of the previous case from passing for this one's
    // result.
    CommonData data;
    data.LoadPlayData();
    EXPECT_EQ(data.HandIds, c.expected) << '"' << c.stored << '"';
  }

  // The same rule seen through a real save: an empty list is written as an empty text, which reads
  // as the default. An empty list therefore does not survive a restart but comes back as {1}.
  CommonData data;
  data.ArrowIds.clear();
  data.SavePlayData();
  Restart();
  data.LoadPlayData();
  EXPECT_EQ(data.ArrowIds, std::vector<int>{1});
}

// A stored counter of 0 or more is believed even when it disagrees with the stage and section. A
// negative or absent one is worked out again from them.
TEST_F(CommonDataTest, OnlyANegativeSectionCounterIsRecomputed) {
  PlayerPrefs::SetInt(CommonData::PLAYER_PREFS_KEY_STAGE_ID, 4);
  PlayerPrefs::SetInt(CommonData::PLAYER_PREFS_KEY_SECTION_ID, 2);
  // Stage 4, section 2 would give 11, so a result of 0 proves that nothing was recomputed.
  PlayerPrefs::SetInt(CommonData::PLAYER_PREFS_KEY_TOTAL_SECTION_NUMBER, 0);
  CommonData data;
  data.LoadPlayData();
  EXPECT_EQ(data.TotalSectionNumber, 0);

  // The three stages before stage 4 contribute 3 * 3 = 9 sections, and section 2 of the current
  // stage brings the total to 11.
  PlayerPrefs::SetInt(CommonData::PLAYER_PREFS_KEY_TOTAL_SECTION_NUMBER, -3);
  data.LoadPlayData();
  EXPECT_EQ(data.TotalSectionNumber, 3 * 3 + 2);  // stages 1-3 have three sections each

  // An absent key is handled like a negative value. Stage 70 lies past the last authored stage,
  // 66, where the count is four per stage beyond it: 4 * 4 = 16. The stored section 2 does not
  // enter into it.
  PlayerPrefs::DeleteKey(CommonData::PLAYER_PREFS_KEY_TOTAL_SECTION_NUMBER);
  PlayerPrefs::SetInt(CommonData::PLAYER_PREFS_KEY_STAGE_ID, 70);
  data.LoadPlayData();
  EXPECT_EQ(data.TotalSectionNumber, 4 * (70 - 66));
}

// Damage to this one value must cost the player only the counters, not the fields loaded after
// them.
TEST_F(CommonDataTest, UnreadableVideoCountersStartEmptyAndTheLoadGoesOn) {
  struct Case {
    const char* stored;
    bool warns;
  };
  // A JSON null counts as a valid empty list and stays silent, while an empty text is not JSON and
  // warns. The rest are cut-off text, an object in place of the array, numbers in place of
  // records, and member values that are not whole numbers in int range; 4294967296 is 2^32.
  const Case cases[] = {
      {"null", false},
      {"", true},
      {"[{\"ItemId\":1,", true},
      {"{\"ItemId\":1}", true},
      {"[1,2]", true},
      {"[{\"ItemId\":\"x\",\"ItemType\":1,\"ViewCount\":1}]", true},
      {"[{\"ItemId\":1,\"ItemType\":1,\"ViewCount\":4294967296}]", true},
      {"[{\"ItemId\":1,\"ItemType\":1,\"ViewCount\":1.5}]", true},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetString(CommonData::PLAYER_PREFS_KEY_SHOP_RARE_ITEM_VIDEO_VIEW_COUNTS, c.stored);
    // The value 3 differs from the default 0, so finding it after the load proves that reading
    // went on past the damaged counters.
    PlayerPrefs::SetInt(CommonData::PLAYER_PREFS_KEY_RETRY_INTERSTITIAL_CANDIDATE_COUNT, 3);
    // The capture starts before the load so that it sees the warning, and it is new for each case
    // so that an earlier warning cannot count for a later one.
    Platform::Log::Capture log;
    CommonData data;
    // The list is filled beforehand, so an empty result means the load cleared it and did not
    // merely leave it alone.
    data.ShopRareItemVideoViewCounts = {{1, 1, 1}};
    data.LoadPlayData();
    EXPECT_TRUE(data.ShopRareItemVideoViewCounts.empty()) << c.stored;
    EXPECT_EQ(data.RetryInterstitialCandidateCount, 3) << c.stored;  // read after the counters
    EXPECT_EQ(log.Contains(Platform::Log::Level::Warning, "shopRareItemVideoViewCounts"), c.warns) << c.stored;
  }

  // Members the record lacks read as 0, extra members are ignored.
  PlayerPrefs::SetString(CommonData::PLAYER_PREFS_KEY_SHOP_RARE_ITEM_VIDEO_VIEW_COUNTS,
                         R"([{"ViewCount":2,"ItemId":10,"Note":"x"},{"ItemType":3}])");
  // Members are matched by name, not position: the first record has ViewCount before ItemId and
  // still reads correctly.
  CommonData data;
  data.LoadPlayData();
  ASSERT_EQ(data.ShopRareItemVideoViewCounts.size(), 2u);
  EXPECT_EQ(data.ShopRareItemVideoViewCounts[0].ItemId, 10);
  EXPECT_EQ(data.ShopRareItemVideoViewCounts[0].ItemType, 0);
  EXPECT_EQ(data.ShopRareItemVideoViewCounts[0].ViewCount, 2);
  EXPECT_EQ(data.ShopRareItemVideoViewCounts[1].ItemType, 3);
}

// Up to stage 66 the call leaves the id alone. From 67 on it draws from 1 to 65, leaving out the
// current id so that two replayed stages in a row never share a layout.
TEST_F(CommonDataTest, RandomStageMeshIdOnlyChangesPastTheLastStageAndNeverRepeats) {
  CommonData data;
  data.StageId = 66;
  data.RandomStageMeshId = 5;
  data.CalcRandomStageMeshId();
  EXPECT_EQ(data.RandomStageMeshId, 5);

  data.StageId = 67;
  // With 64 equally likely candidates per draw, a given layout stays unseen through 2000 draws
  // with odds of about (63/64)^2000, roughly 2 in 10^14. The size check after the loop is
  // therefore not a matter of luck.
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // The old id has to be copied first, because the call overwrites it.
    const int previous = data.RandomStageMeshId;
    data.CalcRandomStageMeshId();
    EXPECT_NE(data.RandomStageMeshId, previous);
    EXPECT_GE(data.RandomStageMeshId, 1);
    EXPECT_LE(data.RandomStageMeshId, 65);
    seen.insert(data.RandomStageMeshId);
  }
  EXPECT_EQ(seen.size(), 65u);  // every layout but the last authored one comes up
}

// The next present is the lowest common id not owned, and LoseReward records a declined id per
// kind. Only hands take that record into account when the next one is chosen.
TEST_F(CommonDataTest, NextPresentItemsAfterLoseReward) {
  CommonData data;
  data.HandIds = {1, 2, 3};
  data.BraceletIds = {1, 2, 3};
  data.ArrowIds = {1, 2, 3};
  EXPECT_EQ(data.GetNextHandIdBySequencial(), 4);

  data.LoseReward(ItemType::Hand, 4);
  data.LoseReward(ItemType::Bracelet, 4);
  data.LoseReward(ItemType::Arrow, 4);
  EXPECT_EQ(data.GetNextHandIdBySequencial(), 5);      // a declined hand never comes back
  EXPECT_EQ(data.GetNextBraceletIdBySequencial(), 4);  // a declined bracelet does
  EXPECT_EQ(data.GetNextArrowIdBySequencial(), 4);

  // The recorded id does not go down: declining hand 2 after hand 4 leaves 4. A type that is not a
  // real kind changes none of the three records.
  data.LoseReward(ItemType::Hand, 2);
  data.LoseReward(ItemType::Unused, 9);
  EXPECT_EQ(data.LostPresentHandId, 4);
  EXPECT_EQ(data.LostPresentBraceletId, 4);
  EXPECT_EQ(data.LostPresentArrowId, 4);
}

// The answer 0 means that nothing is left to give, which works because item ids start at 1.
TEST_F(CommonDataTest, NothingIsLeftOnceEveryCommonItemIsOwned) {
  CommonData data;
  // The ids are listed backwards because ownership must not depend on the order in which items
  // were gained.
  data.HandIds = {9, 8, 7, 6, 5, 4, 3, 2, 1};
  data.BraceletIds = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // owning a rare changes nothing
  // Only common arrow 8 is missing, so the sequential and the random choice must agree on it.
  data.ArrowIds = {1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(data.GetNextHandIdBySequencial(), 0);
  EXPECT_EQ(data.GetRandomLockedItemId(ItemType::Hand), 0);
  EXPECT_EQ(data.GetNextBraceletIdBySequencial(), 0);
  EXPECT_EQ(data.GetRandomLockedItemId(ItemType::Bracelet), 0);
  EXPECT_EQ(data.GetNextArrowIdBySequencial(), 8);
  EXPECT_EQ(data.GetRandomLockedItemId(ItemType::Arrow), 8);
  EXPECT_EQ(data.GetRandomLockedItemId(ItemType::Unused), 0);
}

TEST_F(CommonDataTest, RandomUnlockPicksEveryLockedCommonAndNothingElse) {
  CommonData data;
  data.HandIds = {1, 3, 5, 7};
  std::set<int> drawn;
  // Drawing does not unlock anything. If it did, the five locked hands would run out and 0 would
  // appear in the set.
  for (int i = 0; i < 500; ++i) drawn.insert(data.GetRandomLockedItemId(ItemType::Hand));
  EXPECT_EQ(drawn, (std::set<int>{2, 4, 6, 8, 9}));
}

// Here ItemType::Unused stands for all kinds at once, listed as hands, bracelets, arrows with
// rising ids. In the random unlock the same value yields nothing.
TEST_F(CommonDataTest, ItemListsByTypeAndRarity) {
  CommonData data;
  using Items = std::vector<CommonData::CatalogueItem>;
  EXPECT_EQ(data.GetCatalogueItems(ItemType::Unused, Rarity::Rare), (Items{{ItemType::Hand, 10},
                                                                           {ItemType::Hand, 11},
                                                                           {ItemType::Hand, 12},
                                                                           {ItemType::Bracelet, 9},
                                                                           {ItemType::Bracelet, 10},
                                                                           {ItemType::Arrow, 9},
                                                                           {ItemType::Arrow, 10}}));
  const Items bracelets = data.GetCatalogueItems(ItemType::Bracelet, Rarity::Common);
  ASSERT_EQ(bracelets.size(), 8u);
  for (size_t i = 0; i < bracelets.size(); ++i) {
    EXPECT_EQ(bracelets[i], (CommonData::CatalogueItem{ItemType::Bracelet, static_cast<int>(i) + 1}));
  }
  EXPECT_EQ(data.GetCatalogueItems(ItemType::Unused, Rarity::Common).size(), 9u + 8u + 8u);
  // A value outside the enum matches no kind and gives an empty list, unlike Unused, which matches
  // them all.
  EXPECT_TRUE(data.GetCatalogueItems(static_cast<ItemType>(7), Rarity::Common).empty());

  // The shop's records carry the same items, fresh: not owned, not worn, no price yet.
  const std::vector<ShopItem> shop = data.GetItemsByItemTypeAndRarity(ItemType::Unused, Rarity::Rare);
  ASSERT_EQ(shop.size(), 7u);
  EXPECT_EQ(shop.front().ItemType(), ItemType::Hand);
  EXPECT_EQ(shop.front().Id(), 10);
  EXPECT_EQ(shop.back().ItemType(), ItemType::Arrow);
  EXPECT_FALSE(shop.back().Unlocked || shop.back().Selected);
}

// The badge needs one kind that has a locked common item and a price within the player's coins.
// Each kind is priced by its own unlock level.
TEST_F(CommonDataTest, ShopBadgeConditions) {
  CommonData data;
  // Random unlocks at level 1 cost 100 (hands) and 200 (bracelets, arrows).
  data.CoinNumber = 99;
  EXPECT_FALSE(data.IsUnlockRandomEnabled());
  data.CoinNumber = 100;
  EXPECT_TRUE(data.IsUnlockRandomEnabled());
  // Hands cost 100 + 4 * 200 = 900 at level 5, so 100 coins no longer buy any kind.
  data.ShopUnlockRandomLevelHand = 5;  // 900
  EXPECT_FALSE(data.IsUnlockRandomEnabled());
  data.CoinNumber = 200;
  EXPECT_TRUE(data.IsUnlockRandomEnabled());  // bracelets still at 200
  // A kind with nothing left to unlock does not light the badge, however rich the player.
  {
    // A second object keeps the full collections away from data, which the rare-item checks below
    // go on using.
    CommonData owner;
    owner.CoinNumber = 9999999;
    owner.HandIds = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    owner.BraceletIds = {1, 2, 3, 4, 5, 6, 7, 8};
    owner.ArrowIds = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(owner.IsUnlockRandomEnabled());
    // Removing arrow 8 leaves a single locked common item, and that is enough.
    owner.ArrowIds.pop_back();
    EXPECT_TRUE(owner.IsUnlockRandomEnabled());
  }

  // The cheapest coin offer is arrow 9 at 1500; video offers never count.
  data.CoinNumber = 1499;
  EXPECT_FALSE(data.IsBuyingRareItemEnabled());
  data.CoinNumber = 1500;
  EXPECT_TRUE(data.IsBuyingRareItemEnabled());
  // Once arrow 9 is owned its offer drops out, and 1500 coins do not reach the next cheapest coin
  // offer.
  data.ArrowIds = {1, 9};
  EXPECT_FALSE(data.IsBuyingRareItemEnabled());
  data.CoinNumber = 9999999;
  // Together with arrow 9 this leaves hand 11, bracelet 9 and arrow 10 as the rare items not
  // owned, and coins cannot buy those.
  data.HandIds = {1, 10, 12};
  data.BraceletIds = {1, 10};
  EXPECT_FALSE(data.IsBuyingRareItemEnabled());  // only video offers are left
}

// An item is written as its type number, a dash and its id, so hand 5 is "1-5". Reading accepts
// exactly two numbers with a type from 1 to 3.
TEST_F(CommonDataTest, ItemAndIntTextHelpers) {
  EXPECT_EQ(CommonData::ItemToString(ItemType::Hand, 5), "1-5");
  EXPECT_EQ(CommonData::IntToString(-12), "-12");

  struct Case {
    const char* text;
    bool ok;
    ItemType type;
    int id;
  };
  const Case cases[] = {
      {"1-5", true, ItemType::Hand, 5},
      {"3-10", true, ItemType::Arrow, 10},
      {"0-5", false, {}, 0},
      {"4-1", false, {}, 0},
      {"1-5-2", false, {}, 0},
      {"1-", false, {}, 0},
      {"-1-5", false, {}, 0},
      {"15", false, {}, 0},
      {"a-b", false, {}, 0},
      {"", false, {}, 0},
  };
  for (const Case& c : cases) {
    // Both outputs start at values no accepted case expects, so a call that returns true without
    // filling them fails.
    ItemType type = ItemType::Unused;
    int id = -1;
    EXPECT_EQ(CommonData::StringToItem(c.text, type, id), c.ok) << c.text;
    // The outputs are compared only after a success, so callers should not rely on what a refused
    // text leaves in them.
    if (c.ok) {
      EXPECT_EQ(type, c.type) << c.text;
      EXPECT_EQ(id, c.id) << c.text;
    }
  }
  int value = 0;
  EXPECT_TRUE(CommonData::StringToInt("-42", value));
  EXPECT_EQ(value, -42);
  // The whole text must be a number; a valid start such as the 4 in "4x" is not enough.
  EXPECT_FALSE(CommonData::StringToInt("4x", value));
}

// Shipped content must load whole: a damaged table stops the construction and the error says
// which table, line and cell.
TEST_F(CommonDataTest, DamagedTableStopsTheStartNamingTableLineAndCell) {
  const fs::path assets = _dataDir / "assets";
  fs::create_directories(assets / "Common");
  // The copy has to be recursive because each table sits in a subfolder. The shipped files stay
  // untouched, and every table but the one overwritten next remains valid, so the error can only
  // come from that one.
  fs::copy(DataTest::ShippedAssetDir() / "Common/Data", assets / "Common/Data", fs::copy_options::recursive);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // anything reads the table.
  std::ofstream(assets / "Common/Data/BraceletData/BraceletData.csv", std::ios::trunc)
      << "id,rare,name\n1,0,Plain Band\n2,common,Rope Cuff\n";
  Platform::Resources::SetAssetRoot(assets);

  try {
    CommonData data;
    FAIL() << "constructed on a damaged table";
  } catch (const Vorn::CsvLoadError& e) {
    EXPECT_EQ(e.Table(), "Common/Data/BraceletData/BraceletData");
    EXPECT_EQ(e.Line(), 3);
    EXPECT_EQ(e.Column(), 2);
    EXPECT_EQ(e.Cell(), "common");
    const std::string message = e.what();
    EXPECT_NE(message.find("Common/Data/BraceletData/BraceletData\" line 3, cell 2 (rare) \"common\""),
              std::string::npos)
        << message;
  }
}

}  // namespace
