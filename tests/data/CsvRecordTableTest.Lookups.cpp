#include <gtest/gtest.h>

#include "data/ArrowDataLoader.h"
#include "data/BraceletDataLoader.h"
#include "data/HandDataLoader.h"
#include "data/PresentBoxDataLoader.h"
#include "data/ShopRareItemDataLoader.h"
#include "data/StageDataLoader.h"

namespace {

using Project::ItemType;

// Two stages of three sections and a short stage 5, as the replay fallback expects them.
constexpr const char* STAGE_TABLE =
    "stage_id,section_id,coin\n"
    "1,1,10\n1,2,10\n1,3,30\n"
    "2,1,15\n2,2,15\n2,3,15\n"
    "5,1,50\n5,2,55\n";

TEST(MasterTableLookup, EveryLookupOnAHeaderOnlyTableFindsNothing) {
  Project::StageDataLoader stages;
  stages.LoadFromText("stage_id,section_id,coin\n");
  EXPECT_EQ(stages.Get(1, 1, 1), nullptr);
  EXPECT_EQ(stages.GetStageTotalCoin(1), 0);
  EXPECT_EQ(stages.CalcTotalSectionNumber(1, 1), 1);  // no last stage to count from

  Project::HandDataLoader hands;
  hands.LoadFromText("id,rare\n");
  EXPECT_TRUE(hands.DataList().empty());
  EXPECT_EQ(hands.Get(1), nullptr);

  Project::PresentBoxDataLoader boxes;
  boxes.LoadFromText("level,point,type\n");
  EXPECT_EQ(boxes.Get(1), nullptr);

  Project::ShopRareItemDataLoader offers;
  offers.LoadFromText("id,item_type,item_id,cost_type,cost\n");
  EXPECT_EQ(offers.Get(ItemType::Hand, 1), nullptr);
}

// Keys are unique in a table that loads (CsvRecordTableTest), so each look-up has one row to find.
TEST(MasterTableLookup, LookupsFindTheRowOfTheirKey) {
  Project::HandDataLoader hands;
  hands.LoadFromText("id,rare\n5,1\n4,0\n");
  ASSERT_NE(hands.Get(4), nullptr);
  EXPECT_EQ(hands.Get(4)->rare, 0);
  EXPECT_EQ(hands.Get(4), &hands.DataList()[1]);
  EXPECT_EQ(hands.Get(6), nullptr);

  Project::ShopRareItemDataLoader offers;
  offers.LoadFromText(
      "id,item_type,item_id,cost_type,cost\n"
      "1,2,9,1,3\n2,1,9,0,3000\n3,1,10,0,100\n");
  const Project::ShopRareItemData* handOffer = offers.Get(ItemType::Hand, 9);
  ASSERT_NE(handOffer, nullptr);
  EXPECT_EQ(handOffer->id, 2);
  EXPECT_EQ(offers.Get(ItemType::Bracelet, 9)->cost, 3);
  EXPECT_EQ(offers.Get(ItemType::Arrow, 9), nullptr);

  Project::PresentBoxDataLoader boxes;
  boxes.LoadFromText("level,point,type\n1,3,1\n2,3,2\n3,9,3\n");
  ASSERT_NE(boxes.Get(2), nullptr);
  EXPECT_EQ(boxes.Get(2)->type, 2);
  EXPECT_EQ(boxes.Get(4), nullptr);
}

TEST(MasterTableLookup, StageFallsBackToTheReplayedLayout) {
  Project::StageDataLoader stages;
  stages.LoadFromText(STAGE_TABLE);
  const Project::StageData* own = stages.Get(2, 3, 5);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->stage_id, 2);

  const Project::StageData* replayed = stages.Get(99, 2, 5);
  ASSERT_NE(replayed, nullptr);
  EXPECT_EQ(replayed->stage_id, 5);
  EXPECT_EQ(replayed->section_id, 2);
  EXPECT_EQ(replayed->coin, 55);

  EXPECT_EQ(stages.Get(99, 3, 5), nullptr);  // layout 5 has no third section
  EXPECT_EQ(stages.Get(99, 1, 98), nullptr);
}

TEST(MasterTableLookup, StageTotalCoinSumsOnlyThatStage) {
  Project::StageDataLoader stages;
  stages.LoadFromText(STAGE_TABLE);
  EXPECT_EQ(stages.GetStageTotalCoin(1), 50);
  EXPECT_EQ(stages.GetStageTotalCoin(5), 105);
  EXPECT_EQ(stages.GetStageTotalCoin(3), 0);
  EXPECT_EQ(stages.GetStageTotalCoin(99), 0);  // no replay fallback here
}

TEST(MasterTableLookup, CalcTotalSectionNumber) {
  Project::StageDataLoader stages;
  stages.LoadFromText(STAGE_TABLE);
  struct Case {
    int stageId;
    int sectionId;
    int expected;
  };
  const Case cases[] = {
      {1, 1, 1},   {1, 3, 3},
      {2, 1, 4},   {5, 2, 8},
      {3, 1, 1},                               // inside the table's range but not in it
      {2, 9, 1},                               // a section the stage does not have
      {6, 1, 4},                               // past the last stage: four per stage beyond it
      {10, 3, 20}, {INT32_MAX, 1, INT32_MAX},  // saturates instead of overflowing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stages.CalcTotalSectionNumber(c.stageId, c.sectionId), c.expected) << c.stageId << "/" << c.sectionId;
  }
}

TEST(MasterTableLookup, HugeCoinsSaturate) {
  Project::StageDataLoader stages;
  stages.LoadFromText("h\n1,1,2147483647\n1,2,2147483647\n");
  EXPECT_EQ(stages.GetStageTotalCoin(1), INT32_MAX);
}

}  // namespace
