#pragma once
#include <functional>
#include <vector>

#include "data/CsvRecordTable.h"
#include "data/ItemType.h"
#include "data/ShopRareItemData.h"

namespace Project {

// The special shop offers, in table order.
class ShopRareItemDataLoader final : public CsvRecordTable<ShopRareItemData> {
 public:
  static constexpr const char* RESOURCE_PATH = "Common/Data/ShopRareItemData/ShopRareItemData";

  // Reads the shipped table. Throws Vorn::CsvLoadError when it is missing or damaged.
  void Load() { LoadFromResource(RESOURCE_PATH); }

  const std::vector<ShopRareItemData>& DataList() const { return Records(); }

  // The first offer for this item, or nullptr.
  const ShopRareItemData* Get(ItemType itemType, int itemId) const;

  // Throws Vorn::CsvLoadError, naming the offer's line, when an offer is for an item known() says
  // no item table has: bought, it would be worn with nothing to show.
  void RequireKnownItems(const std::function<bool(ItemType, int)>& known) const;

 private:
  ShopRareItemData ParseRecord(const std::vector<std::string_view>& valueStrs) const override;
  // Both the offer's id and its item are keys: Get finds an offer by its item, so a second offer
  // for one item would never be seen.
  void ClaimKeys(const ShopRareItemData& row, const std::vector<std::string_view>& valueStrs) override;

  std::vector<int> _lines;  // the line of each offer, for the checks after the load
};

}  // namespace Project
