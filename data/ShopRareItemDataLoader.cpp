/*
 * Reads the special offers, checks each row's values and keys while loading, and looks offers up
 * by item. Whether an offered item exists can't be judged from this table alone, so
 * RequireKnownItems is a separate step, run after the load and once known() can answer from the
 * item tables.
 */
#include "data/ShopRareItemDataLoader.h"

#include <fmt/format.h>

#include "data/PriceType.h"
#include "vorn/data/CsvLoadError.h"
#include "vorn/data/CsvUniqueKeys.h"

namespace Project {

ShopRareItemData ShopRareItemDataLoader::ParseRecord(const std::vector<std::string_view>& valueStrs) const {
  ShopRareItemData row;
  row.id = ReadIntCell(valueStrs, 0, "id");
  // An offer of no kind of item, or at no kind of price, could be shown but never bought.
  row.item_type = ReadIntCellBetween(valueStrs, 1, "item_type", static_cast<int>(ItemType::Hand),
                                     static_cast<int>(ItemType::Arrow));
  row.item_id = ReadIntCell(valueStrs, 2, "item_id");
  row.cost_type = ReadIntCellBetween(valueStrs, 3, "cost_type", static_cast<int>(PriceType::Money),
                                     static_cast<int>(PriceType::Video));
  row.cost = ReadIntCellAtLeast(valueStrs, 4, "cost", 0);
  return row;
}

void ShopRareItemDataLoader::ClaimKeys(const ShopRareItemData& row, const std::vector<std::string_view>& valueStrs) {
  // The two numbers keep the key sets apart, so an offer id never clashes with an item key.
  constexpr int OFFER_ID = 0;
  constexpr int OFFERED_ITEM = 1;
  // Keeps _lines[i] the line of Records()[i]. The current row is not stored yet, so cutting to the
  // stored count drops leftovers of an earlier load before this line is added.
  _lines.resize(Records().size());
  _lines.push_back(CurrentLine());
  ClaimUniqueKey(OFFER_ID, row.id, valueStrs, 0, "id", fmt::format("offer id {}", row.id));
  ClaimUniqueKey(OFFERED_ITEM, Vorn::CsvUniqueKeys::PairKey(row.item_type, row.item_id), valueStrs, 2, "item_id",
                 fmt::format("an offer for item type {} id {}", row.item_type, row.item_id));
}

void ShopRareItemDataLoader::RequireKnownItems(const std::function<bool(ItemType, int)>& known) const {
  const std::vector<ShopRareItemData>& rows = Records();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (known(static_cast<ItemType>(rows[i].item_type), rows[i].item_id)) continue;
    const int line = i < _lines.size() ? _lines[i] : 0;
    // The error counts columns from 1, so item_id is column 3 here but cell 2 in ParseRecord.
    throw Vorn::CsvLoadError(RESOURCE_PATH, line, 3, "item_id", std::to_string(rows[i].item_id),
                             fmt::format("offer {} is for an item its item table does not have", rows[i].id));
  }
}

const ShopRareItemData* ShopRareItemDataLoader::Get(ItemType itemType, int itemId) const {
  const auto type = static_cast<int32_t>(itemType);
  for (const ShopRareItemData& row : Records()) {
    // Both parts must match, since hand 3 and arrow 3 are different items.
    if (row.item_type == type && row.item_id == itemId) return &row;
  }
  return nullptr;
}

}  // namespace Project
