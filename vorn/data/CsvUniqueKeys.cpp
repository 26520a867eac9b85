/*
 * Records the line that first claimed a key; try_emplace leaves an existing entry untouched.
 */
#include "vorn/data/CsvUniqueKeys.h"

namespace Vorn {

int CsvUniqueKeys::Claim(int kind, int64_t key, int line) {
  const auto [it, inserted] = _firstLines.try_emplace({kind, key}, line);
  return inserted ? 0 : it->second;
}

}  // namespace Vorn
