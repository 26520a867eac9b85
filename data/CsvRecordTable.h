#pragma once
#include <string_view>
#include <vector>

#include "vorn/data/SimpleCsvDataLoader.h"

namespace Project {

// A master table read into a list of plain records in file order. A load replaces the whole list
// and is all-or-nothing: when a row fails the list is left empty and the CsvLoadError goes on to
// the caller, so a table is never half there.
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

  // Builds one record from the cells of a row (ReadIntCell per field, in column order).
  virtual TRecord ParseRecord(const std::vector<std::string_view>& valueStrs) const = 0;

  void OnLoadRowData(int, const std::vector<std::string_view>& valueStrs) final {
    _dataList.push_back(ParseRecord(valueStrs));
  }

  const std::vector<TRecord>& Records() const { return _dataList; }

 private:
  std::vector<TRecord> _dataList;
};

}  // namespace Project
