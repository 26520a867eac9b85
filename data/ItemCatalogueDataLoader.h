#pragma once
#include <fmt/format.h>

#include <vector>

#include "data/CsvRecordTable.h"
#include "data/Rarity.h"

namespace Project {

// The hand, bracelet and arrow catalogues share one layout (id, rare) and one look-up.
template <class TRecord>
class ItemCatalogueDataLoader : public CsvRecordTable<TRecord> {
 public:
  const std::vector<TRecord>& DataList() const { return this->Records(); }

  // The first row with this id, or nullptr.
  const TRecord* Get(int id) const {
    for (const TRecord& row : this->Records()) {
      if (row.id == id) return &row;
    }
    return nullptr;
  }

 protected:
  TRecord ParseRecord(const std::vector<std::string_view>& valueStrs) const override {
    TRecord row;
    row.id = Vorn::SimpleCsvDataLoader::ReadIntCell(valueStrs, 0, "id");
    // Common or rare: any other value would leave the item out of every draw and offer.
    row.rare = Vorn::SimpleCsvDataLoader::ReadIntCellBetween(valueStrs, 1, "rare", static_cast<int>(Rarity::Common),
                                                             static_cast<int>(Rarity::Rare));
    return row;
  }

  void ClaimKeys(const TRecord& row, const std::vector<std::string_view>& valueStrs) override {
    this->ClaimUniqueKey(0, row.id, valueStrs, 0, "id", fmt::format("id {}", row.id));
  }
};

}  // namespace Project
