#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vorn/data/CsvUniqueKeys.h"

namespace Vorn {

// Base of the master table loaders. A table is comma-separated text: a header line that is never
// read, then one record per non-blank line. There is no quoting; cells and lines are trimmed, and
// both LF and CR-LF files read the same. The parser itself validates nothing: each subclass reads
// the cells it needs through ReadIntCell (or ReadIntCellAtLeast) and claims the keys its look-ups
// find rows by through ClaimUniqueKey; both throw, so a damaged table stops loading with the table,
// line and cell named (CsvLoadError).
class SimpleCsvDataLoader {
 public:
  virtual ~SimpleCsvDataLoader() = default;

 protected:
  SimpleCsvDataLoader() = default;
  SimpleCsvDataLoader(const SimpleCsvDataLoader&) = default;
  SimpleCsvDataLoader& operator=(const SimpleCsvDataLoader&) = default;

  // Parses the whole text, calling OnLoadRowData once per data row. sourceName only names the
  // table in error messages. Throws CsvLoadError when a row cannot be read.
  void LoadCsv(std::string_view textData, char columnSplitter, std::string_view sourceName = "(text)");

  // Reads the text resource at resourcePath ("Common/Data/HandData/HandData") and parses it with
  // ','. Throws CsvLoadError when the resource is missing or a row cannot be read.
  void LoadCsvResource(std::string_view resourcePath);

  // Never called by the parser; kept as the hook for tables that want their column names.
  virtual void OnLoadRowName(const std::vector<std::string_view>& nameStrs);
  // index counts the data rows read so far, from 0. The cells only live for the call.
  virtual void OnLoadRowData(int index, const std::vector<std::string_view>& valueStrs);

  // The integer in cell column (0-based) of a row, read with ParseInt32. field names the column in
  // the error. Throws CsvCellError when the cell is missing or is not a 32-bit integer.
  static int32_t ReadIntCell(const std::vector<std::string_view>& valueStrs, size_t column, const char* field);
  // As ReadIntCell, and a value below minimum throws CsvCellError too (no negative coins or prices).
  static int32_t ReadIntCellAtLeast(const std::vector<std::string_view>& valueStrs, size_t column, const char* field,
                                    int32_t minimum);
  // As ReadIntCell, and a value outside minimum..maximum throws CsvCellError too (a kind, a rarity).
  static int32_t ReadIntCellBetween(const std::vector<std::string_view>& valueStrs, size_t column, const char* field,
                                    int32_t minimum, int32_t maximum);

  // Claims the key the row being read is looked up by (kind tells apart a table's several keys).
  // When an earlier row of this load holds it, throws CsvCellError on the cell of column (0-based)
  // and field, with what ("id 4") naming the key and the line that holds it.
  void ClaimUniqueKey(int kind, int64_t key, const std::vector<std::string_view>& valueStrs, size_t column,
                      const char* field, std::string_view what);
  // The 1-based line of the row being read (the header is line 1), for a table that names its rows
  // in checks made after the load.
  int CurrentLine() const { return _lineNumber; }

 private:
  CsvUniqueKeys _uniqueKeys;  // of the load under way
  int _lineNumber = 0;        // the line of the row being read
};

}  // namespace Vorn
