#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vorn/data/CsvLoadError.h"
#include "vorn/data/SimpleCsvDataLoader.h"

namespace Project {

// A master table read into a list of plain records in file order. A load replaces the whole list
// and is all-or-nothing: when a row fails the list is left empty and the CsvLoadError goes on to
// the caller, so a table is never half there. A row fails when a cell does not read, or when it
// repeats the key of an earlier row (ClaimKeys).
template <class TRecord>
class CsvRecordTable : public Vorn::SimpleCsvDataLoader {
 public:
  // Parses a table given as text; sourceName names it in errors. The shipped tables go through
  // each loader's Load(); this form serves tools and tests.
  void LoadFromText(std::string_view textData, std::string_view sourceName = "(text)") {
    _dataList.clear();
    try {
      LoadCsv(textData, ',', sourceName);
    } catch (...) {
      _dataList.clear();
      throw;
    }
  }

 protected:
  void LoadFromResource(std::string_view resourcePath) {
    _dataList.clear();
    try {
      LoadCsvResource(resourcePath);
    } catch (...) {
      _dataList.clear();
      throw;
    }
  }

  // A table the game cannot do without: no rows at all is an error of the whole table (line 0).
  void RequireRows(std::string_view resourcePath, std::string_view why) const {
    if (!_dataList.empty()) return;
    throw Vorn::CsvLoadError(std::string(resourcePath), 0, 0, "", "", "the table has no rows; " + std::string(why));
  }

  // Builds one record from the cells of a row (ReadIntCell per field, in column order).
  virtual TRecord ParseRecord(const std::vector<std::string_view>& valueStrs) const = 0;
  // Claims, through ClaimUniqueKey, every key the table's look-ups find this row by.
  virtual void ClaimKeys(const TRecord& row, const std::vector<std::string_view>& valueStrs) = 0;

  void OnLoadRowData(int, const std::vector<std::string_view>& valueStrs) final {
    TRecord row = ParseRecord(valueStrs);
    ClaimKeys(row, valueStrs);
    _dataList.push_back(std::move(row));
  }

  const std::vector<TRecord>& Records() const { return _dataList; }

 private:
  std::vector<TRecord> _dataList;
};

}  // namespace Project
