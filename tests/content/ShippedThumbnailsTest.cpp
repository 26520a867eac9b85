// Every item the tables offer has its own picture in the HUD atlas, and the atlas holds the pictures
// as they are in the thumbnail folder: an item added or a model changed without running
// scripts/make-thumbnails shows here, not as a generic picture and a warning in the present box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "data/ArrowDataLoader.h"
#include "data/BraceletDataLoader.h"
#include "data/HandDataLoader.h"
#include "data/IngameRule.h"
#include "support/TableAssets.h"

namespace {

using Project::ItemType;

const std::filesystem::path ASSETS = std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets";

// The atlas's sprites by name, with their rectangles.
std::map<std::string, nlohmann::json> AtlasSprites(nlohmann::json* atlas) {
  std::ifstream in(ASSETS / "Common/UI/Atlas/UIAtlas.json");
  *atlas = nlohmann::json::parse(in, nullptr, false);
  std::map<std::string, nlohmann::json> sprites;
  if (atlas->is_discarded()) return sprites;
  for (const auto& s : (*atlas)["sprites"]) sprites[s.value("name", "")] = s["rect"];
  return sprites;
}

template <class TLoader>
void ExpectEveryItemPictured(ItemType type, const std::map<std::string, nlohmann::json>& sprites) {
  TLoader loader;
  loader.Load();
  ASSERT_FALSE(loader.DataList().empty());
  for (const auto& row : loader.DataList()) {
    const std::string name = Project::IngameRule::GetItemThumbnailSpriteName(type, row.id);
    EXPECT_TRUE(sprites.count(name)) << name << " is not in the atlas";
    EXPECT_TRUE(std::filesystem::exists(ASSETS / "Common/UI/Thumbnails" / (name + ".png"))) << name;
  }
}

TEST(ShippedThumbnails, EveryItemOfTheTablesHasItsPictureInTheAtlas) {
  DataTest::UseShippedAssets();
  nlohmann::json atlas;
  const auto sprites = AtlasSprites(&atlas);
  ASSERT_FALSE(sprites.empty()) << "the atlas table does not read";
  ExpectEveryItemPictured<Project::HandDataLoader>(ItemType::Hand, sprites);
  ExpectEveryItemPictured<Project::BraceletDataLoader>(ItemType::Bracelet, sprites);
  ExpectEveryItemPictured<Project::ArrowDataLoader>(ItemType::Arrow, sprites);

  // Every picture in the folder was baked in, square, and lies on the page.
  const int pageW = atlas["size"][0], pageH = atlas["size"][1];
  for (const auto& e : std::filesystem::directory_iterator(ASSETS / "Common/UI/Thumbnails")) {
    const std::string name = e.path().stem().string();
    SCOPED_TRACE(name);
    const auto found = sprites.find(name);
    ASSERT_NE(found, sprites.end()) << "in the thumbnail folder but not in the atlas: run scripts/make-thumbnails";
    const nlohmann::json& r = found->second;
    EXPECT_EQ(r[2], r[3]);
    EXPECT_GE(r[0].get<int>(), 0);
    EXPECT_GE(r[1].get<int>(), 0);
    EXPECT_LE(r[0].get<int>() + r[2].get<int>(), pageW);
    EXPECT_LE(r[1].get<int>() + r[3].get<int>(), pageH);
  }
}

}  // namespace
