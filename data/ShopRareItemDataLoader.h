#pragma once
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

 private:
  ShopRareItemData ParseRecord(const std::vector<std::string_view>& valueStrs) const override;
  // Both the offer's id and its item are keys: Get finds an offer by its item, so a second offer
  // for one item would never be seen.
  void ClaimKeys(const ShopRareItemData& row, const std::vector<std::string_view>& valueStrs) override;
};

}  // namespace Project
