#pragma once
#include <vector>

#include "data/CsvRecordTable.h"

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
    row.rare = Vorn::SimpleCsvDataLoader::ReadIntCell(valueStrs, 1, "rare");
    return row;
  }
};

}  // namespace Project
