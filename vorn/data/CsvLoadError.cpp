/*
 * Composes the text of table loading errors and keeps its parts for the accessors. A cell error's
 * text is the bare reason, since the table and line are not known where it is thrown.
 */
#include "vorn/data/CsvLoadError.h"

#include <fmt/format.h>

namespace Vorn {
namespace {

// Cells come from files we do not control; keep the message one readable line.
std::string Printable(const std::string& cell) {
  // Counted in bytes before escaping: 40 control characters print as 160, and a cell of exactly 40
  // bytes gets no dots.
  constexpr size_t MAX_SHOWN = 40;
  std::string shown;
  for (char c : cell.substr(0, MAX_SHOWN)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      shown += fmt::format("\\x{:02x}", u);
    } else {
      shown += c;
    }
  }
  if (cell.size() > MAX_SHOWN) shown += "...";
  return shown;
}

std::string Describe(const std::string& table, int line, int column, const std::string& field, const std::string& cell,
                     const std::string& reason) {
  std::string text = fmt::format("Master data table \"{}\"", table);
  if (line > 0) text += fmt::format(" line {}", line);
  if (column > 0) {
    text += fmt::format(", cell {}", column);
    if (!field.empty()) text += fmt::format(" ({})", field);
    text += fmt::format(" \"{}\"", Printable(cell));
  }
  text += ": ";
  text += reason;
  return text;
}

}  // namespace

// The base is built first, so Describe reads the arguments before the members move them away.
CsvLoadError::CsvLoadError(std::string table, int line, int column, std::string field, std::string cell,
                           std::string reason)
    : std::runtime_error(Describe(table, line, column, field, cell, reason)),
      _table(std::move(table)),
      _line(line),
      _column(column),
      _field(std::move(field)),
      _cell(std::move(cell)),
      _reason(std::move(reason)) {}

CsvCellError::CsvCellError(int column, std::string field, std::string cell, std::string reason)
    : std::runtime_error(reason),
      _column(column),
      _field(std::move(field)),
      _cell(std::move(cell)),
      _reason(std::move(reason)) {}

}  // namespace Vorn
