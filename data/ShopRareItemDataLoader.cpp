/*
 * Builds a record from each row of the offer table, refuses a repeated offer id or item, and finds
 * an offer by the item it sells.
 */
#include "data/ShopRareItemDataLoader.h"

#include <fmt/format.h>

#include "vorn/data/CsvUniqueKeys.h"

namespace Project {

ShopRareItemData ShopRareItemDataLoader::ParseRecord(const std::vector<std::string_view>& valueStrs) const {
  ShopRareItemData row;
  row.id = ReadIntCell(valueStrs, 0, "id");
  row.item_type = ReadIntCell(valueStrs, 1, "item_type");
  row.item_id = ReadIntCell(valueStrs, 2, "item_id");
  row.cost_type = ReadIntCell(valueStrs, 3, "cost_type");
  row.cost = ReadIntCellAtLeast(valueStrs, 4, "cost", 0);
  return row;
}

void ShopRareItemDataLoader::ClaimKeys(const ShopRareItemData& row, const std::vector<std::string_view>& valueStrs) {
  constexpr int OFFER_ID = 0;
  constexpr int OFFERED_ITEM = 1;
  ClaimUniqueKey(OFFER_ID, row.id, valueStrs, 0, "id", fmt::format("offer id {}", row.id));
  // Type and id form one key: a second offer for type 1, id 5 fails the load even under a new
  // offer id.
  ClaimUniqueKey(OFFERED_ITEM, Vorn::CsvUniqueKeys::PairKey(row.item_type, row.item_id), valueStrs, 2, "item_id",
                 fmt::format("an offer for item type {} id {}", row.item_type, row.item_id));
}

const ShopRareItemData* ShopRareItemDataLoader::Get(ItemType itemType, int itemId) const {
  // Rows hold the type as a plain number, so the enum is converted once before the walk.
  const auto type = static_cast<int32_t>(itemType);
  for (const ShopRareItemData& row : Records()) {
    if (row.item_type == type && row.item_id == itemId) return &row;
  }
  return nullptr;
}

}  // namespace Project
