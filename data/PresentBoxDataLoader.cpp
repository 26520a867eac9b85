/*
 * Turns rows of level, point and type into PresentBoxData, accepts only levels that run 1, 2, 3
 * without a gap, and finds a row by its level.
 */
#include "data/PresentBoxDataLoader.h"

#include <fmt/format.h>

#include <string>

#include "vorn/data/CsvLoadError.h"

namespace Project {

PresentBoxData PresentBoxDataLoader::ParseRecord(const std::vector<std::string_view>& valueStrs) const {
  PresentBoxData row;
  row.level = ReadIntCell(valueStrs, 0, "level");
  row.point = ReadIntCell(valueStrs, 1, "point");
  row.type = ReadIntCell(valueStrs, 2, "type");
  return row;
}

void PresentBoxDataLoader::ClaimKeys(const PresentBoxData& row, const std::vector<std::string_view>& valueStrs) {
  // The repeat check goes first, so a level used twice is reported as a repeat and not as out of
  // order. The row is not yet in Records() here: with two rows stored, the third must be level 3.
  ClaimUniqueKey(0, row.level, valueStrs, 0, "level", fmt::format("level {}", row.level));
  // The box climbs one level at a time: a level left out would stop it there for good.
  if (const int expected = static_cast<int>(Records().size()) + 1; row.level != expected)
    throw Vorn::CsvCellError(1, "level", std::string(valueStrs[0]),
                             fmt::format("levels count 1, 2, 3, ... in order: level {} is due here", expected));
}

const PresentBoxData* PresentBoxDataLoader::Get(int level) const {
  for (const PresentBoxData& row : Records()) {
    if (row.level == level) return &row;
  }
  return nullptr;
}

}  // namespace Project
