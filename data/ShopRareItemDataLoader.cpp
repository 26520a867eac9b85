#include "data/ShopRareItemDataLoader.h"

namespace Project {

ShopRareItemData ShopRareItemDataLoader::ParseRecord(
    const std::vector<std::string_view>& valueStrs) const {
  ShopRareItemData row;
  row.id = ReadIntCell(valueStrs, 0, "id");
  row.item_type = ReadIntCell(valueStrs, 1, "item_type");
  row.item_id = ReadIntCell(valueStrs, 2, "item_id");
  row.cost_type = ReadIntCell(valueStrs, 3, "cost_type");
  row.cost = ReadIntCell(valueStrs, 4, "cost");
  return row;
}

const ShopRareItemData* ShopRareItemDataLoader::Get(ItemType itemType, int itemId) const {
  const auto type = static_cast<int32_t>(itemType);
  for (const ShopRareItemData& row : Records()) {
    if (row.item_type == type && row.item_id == itemId) return &row;
  }
  return nullptr;
}

}  // namespace Project
