/*
 * Loads the game's data tables through their own loaders and holds the rows against rules of
 * content: which ids are common or rare, what an offer costs, how many sections a stage has and
 * what they pay, and how the present boxes grow. The ShippedTables tests read the shipped assets,
 * which SetUp selects before each of them. The last test instead points the asset root at a folder
 * it writes itself, to show that an empty or missing table stops the load with an error.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "data/ArrowDataLoader.h"
#include "data/BraceletDataLoader.h"
#include "data/HandDataLoader.h"
#include "data/PresentBoxDataLoader.h"
#include "data/PriceType.h"
#include "data/Rarity.h"
#include "data/ShopRareItemDataLoader.h"
#include "data/StageDataLoader.h"
#include "support/TableAssets.h"
#include "vorn/data/CsvLoadError.h"

namespace {

using Project::ItemType;

class ShippedTables : public ::testing::Test {
 protected:
  // Runs before every test of this fixture, so none depends on the asset root another test has
  // left behind.
  void SetUp() override { DataTest::UseShippedAssets(); }
};

template <class TLoader>
std::set<int> IdsOfRarity(const TLoader& loader, Project::Rarity rarity) {
  // A set makes the comparison independent of row order, and an id listed twice shows only once.
  std::set<int> ids;
  for (const auto& row : loader.DataList()) {
    if (row.rare == static_cast<int>(rarity)) ids.insert(row.id);
  }
  return ids;
}

TEST_F(ShippedTables, CataloguesHaveTheirCommonAndRareItems) {
  Project::HandDataLoader hands;
  Project::BraceletDataLoader bracelets;
  Project::ArrowDataLoader arrows;
  hands.Load();
  bracelets.Load();
  arrows.Load();
  // The sets must match exactly, so an item added to a table, or one whose rarity changes, must be
  // entered here as well.
  EXPECT_EQ(IdsOfRarity(hands, Project::Rarity::Common), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(IdsOfRarity(hands, Project::Rarity::Rare), (std::set<int>{10, 11, 12}));
  EXPECT_EQ(IdsOfRarity(bracelets, Project::Rarity::Common), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(IdsOfRarity(bracelets, Project::Rarity::Rare), (std::set<int>{9, 10}));
  EXPECT_EQ(IdsOfRarity(arrows, Project::Rarity::Common), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(IdsOfRarity(arrows, Project::Rarity::Rare), (std::set<int>{9, 10}));
}

TEST_F(ShippedTables, EveryRareItemHasOneSensiblyPricedOffer) {
  Project::ShopRareItemDataLoader offers;
  offers.Load();
  const std::pair<ItemType, std::vector<int>> rares[] = {
      {ItemType::Hand, {10, 11, 12}}, {ItemType::Bracelet, {9, 10}}, {ItemType::Arrow, {9, 10}}};
  // Counts the rare items as they are looked up, 3 + 2 + 2 = 7. Finding an offer for each and then
  // exactly 7 rows in all leaves no room for a second offer or one for a common item.
  size_t expected = 0;
  bool coinOffer = false;
  bool videoOffer = false;
  for (const auto& [type, ids] : rares) {
    for (int id : ids) {
      ++expected;
      const Project::ShopRareItemData* offer = offers.Get(type, id);
      ASSERT_NE(offer, nullptr) << static_cast<int>(type) << "-" << id;
      // The cost is read by its type: 1500 to 5000 for Money, 3 to 5 for Video. The two flags make
      // sure that both kinds of offer occur.
      if (offer->cost_type == static_cast<int>(Project::PriceType::Money)) {
        coinOffer = true;
        EXPECT_GE(offer->cost, 1500);
        EXPECT_LE(offer->cost, 5000);
      } else {
        videoOffer = true;
        EXPECT_EQ(offer->cost_type, static_cast<int>(Project::PriceType::Video));
        EXPECT_GE(offer->cost, 3);
        EXPECT_LE(offer->cost, 5);
      }
    }
  }
  EXPECT_EQ(offers.DataList().size(), expected);
  EXPECT_TRUE(coinOffer);
  EXPECT_TRUE(videoOffer);
}

TEST_F(ShippedTables, StagesHaveTheirSectionsAndBossesPayDouble) {
  Project::StageDataLoader stages;
  stages.Load();
  int row = 0;
  for (int stageId = 1; stageId <= 66; ++stageId) {
    // Stages 1 to 3 have 3 sections, 4 to 20 have 4 and the rest 5.
    const int sections = stageId <= 3 ? 3 : stageId <= 20 ? 4 : 5;
    const bool boss = stageId % 5 == 0 || stageId == 66;
    for (int sectionId = 1; sectionId <= sections; ++sectionId) {
      ++row;
      const Project::StageData* data = stages.Get(stageId, sectionId, 0);
      ASSERT_NE(data, nullptr) << stageId << "/" << sectionId;
      // The running number counts sections across stages: stage 2 section 1 is 4, after the three
      // of stage 1.
      EXPECT_EQ(stages.CalcTotalSectionNumber(stageId, sectionId), row);
      // Section 1 comes first in the loop and has passed the null check by then, so this lookup
      // can be dereferenced. Only the last section of a boss stage pays twice this amount.
      const int normal = stages.Get(stageId, 1, 0)->coin;
      EXPECT_EQ(data->coin, boss && sectionId == sections ? 2 * normal : normal);
    }
    EXPECT_EQ(stages.Get(stageId, sections + 1, 0), nullptr) << stageId;
  }
  EXPECT_GT(stages.Get(66, 1, 0)->coin, stages.Get(1, 1, 0)->coin);
  // Stage 67 lies past the table; the expected 4 is the same number that stage 2 section 1 has.
  EXPECT_EQ(stages.CalcTotalSectionNumber(67, 1), 4);
}

TEST_F(ShippedTables, PresentBoxesGiveEveryCommonItemWithSlowlyGrowingThresholds) {
  Project::PresentBoxDataLoader boxes;
  boxes.Load();
  std::map<int, int> perType;
  // Starting at 3 puts a floor under the first box, and type 0 stands for no previous box.
  int previousPoint = 3;
  int previousType = 0;
  int level = 1;
  // Levels are read from 1 until one is missing, so a gap would end the walk early and show in the
  // counts per type below.
  for (; boxes.Get(level) != nullptr; ++level) {
    const Project::PresentBoxData* box = boxes.Get(level);
    EXPECT_GE(box->point, previousPoint) << level;
    EXPECT_LE(box->point, 8) << level;
    EXPECT_NE(box->type, previousType) << "two boxes of one kind in a row at level " << level;
    previousPoint = box->point;
    previousType = box->type;
    ++perType[box->type];
  }
  EXPECT_EQ(boxes.Get(1)->point, 3);
  EXPECT_EQ(previousPoint, 8);
  // Item 1 of each kind is owned from the start; the boxes give the other commons.
  EXPECT_EQ(perType, (std::map<int, int>{{1, 8}, {2, 7}, {3, 7}}));
}

TEST(TableResources, MissingOrEmptyShippedTableStopsTheLoad) {
  // The process id in the name keeps test processes running side by side out of each other's
  // folder.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("ct-data-tables-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Common/Data/StageData");
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the load. It holds a header and a blank line but no row.
  std::ofstream(root / "Common/Data/StageData/StageData.csv") << "stage_id,section_id,coin\n\n";
  Platform::Resources::SetAssetRoot(root);

  Project::StageDataLoader stages;
  try {
    stages.Load();
    ADD_FAILURE() << "an empty stage table loaded";
  } catch (const Vorn::CsvLoadError& e) {
    EXPECT_EQ(e.Table(), Project::StageDataLoader::RESOURCE_PATH);
  }
  Project::HandDataLoader hands;
  try {
    hands.Load();
    ADD_FAILURE() << "a missing hand table loaded";
  } catch (const Vorn::CsvLoadError& e) {
    EXPECT_EQ(e.Table(), Project::HandDataLoader::RESOURCE_PATH);
    // No file was written for the hands, so there is no line to blame and the error reports 0.
    EXPECT_EQ(e.Line(), 0);
  }
  std::filesystem::remove_all(root);
}

}  // namespace
