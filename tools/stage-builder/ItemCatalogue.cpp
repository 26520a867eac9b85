#include "tools/stage-builder/ItemCatalogue.h"

#include <algorithm>

namespace StageBuilder {
namespace {

using Project::ItemType;
using Project::PriceType;
using Project::Rarity;

// Item 1 of every kind is what a new player starts with; presents and the shop give the rest.
constexpr int STARTER_ITEM_ID = 1;

std::vector<CatalogueItem> Catalogue(std::initializer_list<const char*> commonNames,
                                     std::initializer_list<const char*> rareNames) {
  std::vector<CatalogueItem> items;
  int id = 1;
  for (const char* name : commonNames) items.push_back({id++, Rarity::Common, name});
  for (const char* name : rareNames) items.push_back({id++, Rarity::Rare, name});
  return items;
}

std::vector<int> CommonIdsToGive(const std::vector<CatalogueItem>& items) {
  std::vector<int> ids;
  for (const CatalogueItem& item : items) {
    if (item.rarity == Rarity::Common && item.id != STARTER_ITEM_ID) ids.push_back(item.id);
  }
  return ids;
}

// A price in coins or videos for each rare item, in the order RareOffers walks them.
struct Price {
  PriceType type;
  int cost;
};
constexpr Price RARE_PRICES[] = {
    {PriceType::Money, 3000},  // hand 10
    {PriceType::Video, 5},     // hand 11
    {PriceType::Money, 5000},  // hand 12
    {PriceType::Video, 3},     // bracelet 9
    {PriceType::Money, 2000},  // bracelet 10
    {PriceType::Money, 1500},  // arrow 9
    {PriceType::Video, 4},     // arrow 10
};

// Boxes start small and fill more slowly as the player goes on: 3 points, one more every three
// boxes, never above 8.
constexpr int FIRST_BOX_POINT = 3;
constexpr int BOXES_PER_POINT_STEP = 3;
constexpr int MAX_BOX_POINT = 8;

}  // namespace

std::vector<CatalogueItem> Hands() {
  return Catalogue({"Bare Hand", "Leather Glove", "Ninja Wrap", "Iron Gauntlet", "Robot Claw", "Zombie Hand",
                    "Skeleton Hand", "Gold Fist", "Frost Hand"},
                   {"Dragon Claw", "Magma Fist", "Crystal Hand"});
}

std::vector<CatalogueItem> Bracelets() {
  return Catalogue({"Plain Band", "Rope Cuff", "Silver Bangle", "Spiked Cuff", "Jade Bracelet", "Chain Wrap",
                    "Wrist Watch", "Bead String"},
                   {"Royal Armlet", "Phoenix Cuff"});
}

std::vector<CatalogueItem> Arrows() {
  return Catalogue({"Wooden Arrow", "Steel Arrow", "Feather Arrow", "Bamboo Arrow", "Bone Arrow", "Glass Arrow",
                    "Fire Arrow", "Ice Arrow"},
                   {"Golden Arrow", "Thunder Arrow"});
}

std::vector<RareOffer> RareOffers() {
  std::vector<RareOffer> offers;
  const std::pair<ItemType, std::vector<CatalogueItem>> kinds[] = {
      {ItemType::Hand, Hands()}, {ItemType::Bracelet, Bracelets()}, {ItemType::Arrow, Arrows()}};
  size_t priceIndex = 0;
  for (const auto& [type, items] : kinds) {
    for (const CatalogueItem& item : items) {
      if (item.rarity != Rarity::Rare) continue;
      // More rare items than prices would be a content slip; fall back to the dearest coin price.
      const Price price = priceIndex < std::size(RARE_PRICES) ? RARE_PRICES[priceIndex] : Price{PriceType::Money, 5000};
      ++priceIndex;
      offers.push_back({type, item.id, price.type, price.cost});
    }
  }
  return offers;
}

std::vector<PresentBoxLevel> PresentBoxLevels() {
  const std::pair<ItemType, std::vector<int>> queues[] = {{ItemType::Hand, CommonIdsToGive(Hands())},
                                                          {ItemType::Bracelet, CommonIdsToGive(Bracelets())},
                                                          {ItemType::Arrow, CommonIdsToGive(Arrows())}};
  size_t longest = 0;
  for (const auto& queue : queues) longest = std::max(longest, queue.second.size());

  std::vector<PresentBoxLevel> levels;
  for (size_t round = 0; round < longest; ++round) {
    for (const auto& [type, ids] : queues) {
      if (round >= ids.size()) continue;
      const int level = static_cast<int>(levels.size()) + 1;
      const int point = std::min(MAX_BOX_POINT, FIRST_BOX_POINT + (level - 1) / BOXES_PER_POINT_STEP);
      levels.push_back({level, point, type});
    }
  }
  return levels;
}

}  // namespace StageBuilder
