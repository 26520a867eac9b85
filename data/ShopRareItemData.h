#pragma once
#include <cstdint>

namespace Project {

// One special shop offer: item_type (an ItemType) and item_id name the item, cost_type (a
// PriceType) says whether cost is coins or a number of rewarded videos.
struct ShopRareItemData {
  int32_t id = 0;
  int32_t item_type = 0;
  int32_t item_id = 0;
  int32_t cost_type = 0;
  int32_t cost = 0;
};

}  // namespace Project
