/*
 * Reads the present-box table's rows into records keyed by level and finds one again by walking
 * the loaded list from the top.
 */
#include "data/PresentBoxDataLoader.h"

#include <fmt/format.h>

namespace Project {

// The cell numbers follow the table's column order; ClaimKeys names the level's column again, so
// both change together.
PresentBoxData PresentBoxDataLoader::ParseRecord(const std::vector<std::string_view>& valueStrs) const {
  PresentBoxData row;
  row.level = ReadIntCell(valueStrs, 0, "level");
  row.point = ReadIntCell(valueStrs, 1, "point");
  row.type = ReadIntCell(valueStrs, 2, "type");
  return row;
}

void PresentBoxDataLoader::ClaimKeys(const PresentBoxData& row, const std::vector<std::string_view>& valueStrs) {
  ClaimUniqueKey(0, row.level, valueStrs, 0, "level", fmt::format("level {}", row.level));
}

const PresentBoxData* PresentBoxDataLoader::Get(int level) const {
  for (const PresentBoxData& row : Records()) {
    if (row.level == level) return &row;
  }
  return nullptr;
}

}  // namespace Project
