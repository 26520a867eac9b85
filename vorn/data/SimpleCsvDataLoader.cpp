/*
 * Cuts a table's text into lines and trimmed cells, and hands each data row to the subclass
 * through OnLoadRowData. The subclass reads its cells with the checked readers here, which throw
 * CsvCellError knowing just the column. LoadCsv catches that and throws CsvLoadError with the
 * table and line added. The line number and the claimed keys are members that each load starts
 * afresh, so ClaimUniqueKey belongs inside OnLoadRowData.
 */
#include "vorn/data/SimpleCsvDataLoader.h"

#include <fmt/format.h>

#include <string>

#include "platform/resources/Resources.h"
#include "vorn/data/CsvLoadError.h"
#include "vorn/data/ParseInt32.h"

namespace Vorn {

void SimpleCsvDataLoader::LoadCsv(std::string_view textData, char columnSplitter, std::string_view sourceName) {
  // One line buffer and one cell list serve the whole table.
  std::string line;
  std::vector<std::string_view> cells;
  int rowIndex = 0;
  _lineNumber = 0;
  _uniqueKeys.Clear();
  size_t lineStart = 0;
  // With <=, text ending in a line feed gets one more pass with an empty line, which is skipped as
  // blank. For "h\n1,2" (5 characters) the lines start at 0 and 2, then lineStart becomes 6 and
  // the loop ends.
  while (lineStart <= textData.size()) {
    size_t lineEnd = textData.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = textData.size();
    const std::string_view rawLine = textData.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    ++_lineNumber;
    if (_lineNumber == 1) continue;  // the header, whatever it holds

    line.clear();
    for (char c : TrimAsciiSpace(rawLine)) {
      if (c != '\r') line += c;
    }
    // A blank line has already been counted in _lineNumber but takes no rowIndex, so errors name
    // the true line while row indices stay without gaps.
    if (line.empty()) continue;

    cells.clear();
    // The cells point into line, which the next row overwrites, so a subclass must copy any text
    // it keeps.
    const std::string_view lineView = line;
    size_t cellStart = 0;
    // Empty cells are kept: "1,,3," gives "1", "", "3" and "".
    while (true) {
      const size_t cellEnd = lineView.find(columnSplitter, cellStart);
      const size_t cellLength = cellEnd == std::string_view::npos ? std::string_view::npos : cellEnd - cellStart;
      cells.push_back(TrimAsciiSpace(lineView.substr(cellStart, cellLength)));
      if (cellEnd == std::string_view::npos) break;
      cellStart = cellEnd + 1;
    }

    // Rows already handed over are not undone when a later one throws. Exceptions of other types
    // pass through without the table and line.
    try {
      OnLoadRowData(rowIndex, cells);
    } catch (const CsvCellError& e) {
      throw CsvLoadError(std::string(sourceName), _lineNumber, e.Column(), e.Field(), e.Cell(), e.Reason());
    }
    ++rowIndex;
  }
}

void SimpleCsvDataLoader::LoadCsvResource(std::string_view resourcePath) {
  const std::optional<std::string> text = Platform::Resources::LoadText(resourcePath, "csv");
  if (!text) {
    throw CsvLoadError(std::string(resourcePath), 0, 0, "", "",
                       "the text resource (.csv) is missing or cannot be read");
  }
  LoadCsv(*text, ',', resourcePath);
}

void SimpleCsvDataLoader::OnLoadRowName(const std::vector<std::string_view>&) {}

void SimpleCsvDataLoader::OnLoadRowData(int, const std::vector<std::string_view>&) {}

int32_t SimpleCsvDataLoader::ReadIntCell(const std::vector<std::string_view>& valueStrs, size_t column,
                                         const char* field) {
  // Code counts columns from 0, messages from 1: asking for column 2 of a two-cell row reports
  // column 3.
  const int shownColumn = static_cast<int>(column) + 1;
  if (column >= valueStrs.size()) {
    throw CsvCellError(
        shownColumn, field, "",
        "the row has " + std::to_string(valueStrs.size()) + " cells, " + std::to_string(column + 1) + " are needed");
  }
  const std::string_view cell = valueStrs[column];
  const std::optional<int32_t> value = ParseInt32(cell);
  // An empty cell ends here too; it is not read as 0.
  if (!value) throw CsvCellError(shownColumn, field, std::string(cell), "not a 32-bit integer");
  return *value;
}

int32_t SimpleCsvDataLoader::ReadIntCellAtLeast(const std::vector<std::string_view>& valueStrs, size_t column,
                                                const char* field, int32_t minimum) {
  const int32_t value = ReadIntCell(valueStrs, column, field);
  if (value < minimum) {
    // Indexing is in range here because ReadIntCell has already thrown for a short row.
    throw CsvCellError(static_cast<int>(column) + 1, field, std::string(valueStrs[column]),
                       fmt::format("less than {}, the least this column allows", minimum));
  }
  return value;
}

int32_t SimpleCsvDataLoader::ReadIntCellBetween(const std::vector<std::string_view>& valueStrs, size_t column,
                                                const char* field, int32_t minimum, int32_t maximum) {
  const int32_t value = ReadIntCell(valueStrs, column, field);
  if (value < minimum || value > maximum) {
    throw CsvCellError(static_cast<int>(column) + 1, field, std::string(valueStrs[column]),
                       fmt::format("outside {}..{}, what this column allows", minimum, maximum));
  }
  return value;
}

void SimpleCsvDataLoader::ClaimUniqueKey(int kind, int64_t key, const std::vector<std::string_view>& valueStrs,
                                         size_t column, const char* field, std::string_view what) {
  const int firstLine = _uniqueKeys.Claim(kind, key, _lineNumber);
  if (firstLine == 0) return;
  const std::string cell = column < valueStrs.size() ? std::string(valueStrs[column]) : "";
  throw CsvCellError(static_cast<int>(column) + 1, field, cell,
                     fmt::format("{} is already on line {}", what, firstLine));
}

}  // namespace Vorn
