// A table that would mislead the game stops the load, naming the table, the line and the cell: a
// repeated key (look-ups take the first row, the later one would quietly never be used), negative
// coins or prices, a kind or rarity the game does not know, a present-box level left out, an offer of
// an item no catalogue has, and a hand or present-box table with no rows at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/ArrowDataLoader.h"
#include "data/BraceletDataLoader.h"
#include "data/HandDataLoader.h"
#include "data/PresentBoxDataLoader.h"
#include "data/ShopRareItemDataLoader.h"
#include "data/StageDataLoader.h"
#include "support/TableAssets.h"
#include "support/TempDirectory.h"
#include "vorn/data/CsvLoadError.h"

namespace {

using Project::ArrowDataLoader;
using Project::BraceletDataLoader;
using Project::HandDataLoader;
using Project::PresentBoxDataLoader;
using Project::ShopRareItemDataLoader;
using Project::StageDataLoader;

// The shipped loaders read from an asset root of the test's own.
class CsvRecordTableTest : public ::testing::Test {
 protected:
  void TearDown() override { DataTest::UseShippedAssets(); }

  void WriteTable(const char* resourcePath, const char* text) {
    const std::filesystem::path file = std::filesystem::path(_assets.Path()) / (std::string(resourcePath) + ".csv");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    Platform::Resources::SetAssetRoot(_assets.Path());
  }

  TestSupport::TempDirectory _assets;
};

template <class TLoader>
void LoadShipped() {
  TLoader loader;
  loader.Load();
}

// The offers, checked against catalogues that know the ids below 100.
void LoadOffersOfKnownItems() {
  ShopRareItemDataLoader offers;
  offers.Load();
  offers.RequireKnownItems([](Project::ItemType, int id) { return id < 100; });
}

TEST_F(CsvRecordTableTest, MisleadingTablesNameTableLineAndCell) {
  struct Case {
    const char* resourcePath;
    void (*load)();
    const char* text;
    int line;  // 0: the whole table
    int column;
    const char* field;
    const char* cell;
    const char* reason;
  };
  const Case cases[] = {
      // Repeated keys, compared as numbers: "+2" is id 2.
      {HandDataLoader::RESOURCE_PATH, &LoadShipped<HandDataLoader>, "id,rare,name\n1,0,Bare\n2,0,Glove\n\n1,1,Claw\n",
       5, 1, "id", "1", "id 1 is already on line 2"},
      {BraceletDataLoader::RESOURCE_PATH, &LoadShipped<BraceletDataLoader>,
       "id,rare,name\n1,0,Band\n2,0,Cuff\n+2,1,Bangle\n", 4, 1, "id", "+2", "id 2 is already on line 3"},
      {ArrowDataLoader::RESOURCE_PATH, &LoadShipped<ArrowDataLoader>, "id,rare\r\n7,0\r\n7,0\r\n", 3, 1, "id", "7",
       "id 7 is already on line 2"},
      {PresentBoxDataLoader::RESOURCE_PATH, &LoadShipped<PresentBoxDataLoader>,
       "level,point,type\n1,3,1\n2,3,2\n2,4,3\n", 4, 1, "level", "2", "level 2 is already on line 3"},
      {StageDataLoader::RESOURCE_PATH, &LoadShipped<StageDataLoader>,
       "stage_id,section_id,coin\n1,1,20\n1,2,20\n2,1,20\n1,2,30\n", 5, 2, "section_id", "2",
       "stage 1 section 2 is already on line 3"},
      {ShopRareItemDataLoader::RESOURCE_PATH, &LoadShipped<ShopRareItemDataLoader>,
       "id,item_type,item_id,cost_type,cost\n1,1,10,0,3000\n1,2,9,1,3\n", 3, 1, "id", "1",
       "offer id 1 is already on line 2"},
      {ShopRareItemDataLoader::RESOURCE_PATH, &LoadShipped<ShopRareItemDataLoader>,
       "id,item_type,item_id,cost_type,cost\n1,1,10,0,3000\n2,2,10,1,3\n3,1,10,1,5\n", 4, 3, "item_id", "10",
       "an offer for item type 1 id 10 is already on line 2"},
      // Stage rows out of order or with a section left out: a row's place counts the sections played.
      {StageDataLoader::RESOURCE_PATH, &LoadShipped<StageDataLoader>, "stage_id,section_id,coin\n1,1,20\n1,3,20\n", 3,
       2, "section_id", "3", "stage 1 needs section 2 here"},
      {StageDataLoader::RESOURCE_PATH, &LoadShipped<StageDataLoader>, "stage_id,section_id,coin\n1,0,20\n1,1,20\n", 2,
       2, "section_id", "0", "stage 1 needs section 1 here"},
      {StageDataLoader::RESOURCE_PATH, &LoadShipped<StageDataLoader>,
       "stage_id,section_id,coin\n2,1,20\n2,2,20\n1,1,20\n1,2,20\n", 4, 1, "stage_id", "1",
       "stage 1 comes after stage 2"},
      {StageDataLoader::RESOURCE_PATH, &LoadShipped<StageDataLoader>, "stage_id,section_id,coin\n1,2,20\n1,1,20\n", 2,
       2, "section_id", "2", "stage 1 needs section 1 here"},
      {StageDataLoader::RESOURCE_PATH, &LoadShipped<StageDataLoader>, "stage_id,section_id,coin\n1,1,20\n2,2,20\n", 3,
       2, "section_id", "2", "stage 2 needs section 1 here"},
      {StageDataLoader::RESOURCE_PATH, &LoadShipped<StageDataLoader>, "stage_id,section_id,coin\n0,1,20\n", 2, 1,
       "stage_id", "0", "stages count from 1"},
      // Negative coins and prices.
      {StageDataLoader::RESOURCE_PATH, &LoadShipped<StageDataLoader>, "stage_id,section_id,coin\n1,1,20\n1,2,-5\n", 3,
       3, "coin", "-5", "less than 0"},
      {ShopRareItemDataLoader::RESOURCE_PATH, &LoadShipped<ShopRareItemDataLoader>,
       "id,item_type,item_id,cost_type,cost\n1,1,10,0,-3000\n", 2, 5, "cost", "-3000", "less than 0"},
      {ShopRareItemDataLoader::RESOURCE_PATH, &LoadShipped<ShopRareItemDataLoader>,
       "id,item_type,item_id,cost_type,cost\n1,1,10,1,-1\n", 2, 5, "cost", "-1", "less than 0"},
      // Kinds, rarities and prices outside what the game knows, and levels left out.
      {HandDataLoader::RESOURCE_PATH, &LoadShipped<HandDataLoader>, "id,rare,name\n1,0,Bare\n2,2,Glove\n", 3, 2, "rare",
       "2", "outside 0..1"},
      {ShopRareItemDataLoader::RESOURCE_PATH, &LoadShipped<ShopRareItemDataLoader>,
       "id,item_type,item_id,cost_type,cost\n1,4,10,0,3000\n", 2, 2, "item_type", "4", "outside 1..3"},
      {ShopRareItemDataLoader::RESOURCE_PATH, &LoadShipped<ShopRareItemDataLoader>,
       "id,item_type,item_id,cost_type,cost\n1,1,10,2,3000\n", 2, 4, "cost_type", "2", "outside 0..1"},
      {ShopRareItemDataLoader::RESOURCE_PATH, &LoadOffersOfKnownItems,
       "id,item_type,item_id,cost_type,cost\n1,1,10,0,3000\n\n2,2,999,1,3\n", 4, 3, "item_id", "999",
       "offer 2 is for an item its item table does not have"},
      {PresentBoxDataLoader::RESOURCE_PATH, &LoadShipped<PresentBoxDataLoader>, "level,point,type\n1,3,1\n3,3,2\n", 3,
       1, "level", "3", "level 2 is due here"},
      {PresentBoxDataLoader::RESOURCE_PATH, &LoadShipped<PresentBoxDataLoader>, "level,point,type\n0,3,1\n", 2, 1,
       "level", "0", "level 1 is due here"},
      // Tables the game cannot start without.
      {HandDataLoader::RESOURCE_PATH, &LoadShipped<HandDataLoader>, "id,rare,name\n", 0, 0, "", "", "no rows"},
      {PresentBoxDataLoader::RESOURCE_PATH, &LoadShipped<PresentBoxDataLoader>, "level,point,type\r\n\r\n   \r\n", 0, 0,
       "", "", "no rows"},
      {PresentBoxDataLoader::RESOURCE_PATH, &LoadShipped<PresentBoxDataLoader>, "", 0, 0, "", "", "no rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.resourcePath) + ": " + c.text);
    WriteTable(c.resourcePath, c.text);
    try {
      c.load();
      ADD_FAILURE() << "the table loaded";
      continue;
    } catch (const Vorn::CsvLoadError& e) {
      EXPECT_EQ(e.Table(), c.resourcePath);
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(e.Column(), c.column);
      EXPECT_EQ(e.Field(), c.field);
      EXPECT_EQ(e.Cell(), c.cell);
      const std::string message = e.what();
      EXPECT_NE(message.find(c.resourcePath), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      if (c.line > 0) {
        EXPECT_NE(message.find("line " + std::to_string(c.line)), std::string::npos) << message;
        EXPECT_NE(message.find("cell " + std::to_string(c.column) + " (" + c.field + ")"), std::string::npos)
            << message;
      }
    }
  }
}

// The edges of those rules: keys repeat only within their own kind, zero is a price, and the other
// catalogues and the offers may be empty.
TEST_F(CsvRecordTableTest, NearMissesStillLoad) {
  WriteTable(StageDataLoader::RESOURCE_PATH, "stage_id,section_id,coin\n1,1,0\n1,2,0\n2,1,0\n");
  StageDataLoader stages;
  stages.Load();
  EXPECT_NE(stages.Get(2, 1, 0), nullptr);
  EXPECT_NE(stages.Get(1, 2, 0), nullptr);

  // The same item id for another kind, and an offer id that equals an item id.
  WriteTable(ShopRareItemDataLoader::RESOURCE_PATH, "id,item_type,item_id,cost_type,cost\n10,1,10,0,0\n2,2,10,1,0\n");
  ShopRareItemDataLoader offers;
  offers.Load();
  EXPECT_EQ(offers.DataList().size(), 2u);

  WriteTable(BraceletDataLoader::RESOURCE_PATH, "id,rare\n");
  WriteTable(ArrowDataLoader::RESOURCE_PATH, "id,rare\n");
  WriteTable(ShopRareItemDataLoader::RESOURCE_PATH, "id,item_type,item_id,cost_type,cost\n");
  EXPECT_NO_THROW(LoadShipped<BraceletDataLoader>());
  EXPECT_NO_THROW(LoadShipped<ArrowDataLoader>());
  EXPECT_NO_THROW(LoadShipped<ShopRareItemDataLoader>());

  // A refused load does not leave its keys behind for the next one.
  HandDataLoader hands;
  EXPECT_THROW(hands.LoadFromText("id,rare\n3,0\n3,0\n"), Vorn::CsvLoadError);
  EXPECT_NO_THROW(hands.LoadFromText("id,rare\n3,0\n"));
  EXPECT_NE(hands.Get(3), nullptr);
}

}  // namespace
