#pragma once
#include <cstdint>
#include <map>
#include <utility>

namespace Vorn {

// The keys the rows of one table have claimed so far, with the line of each first claim. A table's
// look-ups take the first row of a key, so a later row with the same key would quietly never be
// used; the loader refuses it instead. kind tells apart the keys of a table that has more than one.
class CsvUniqueKeys {
 public:
  void Clear() { _firstLines.clear(); }

  // Claims key for the row on line: 0 when it was free, otherwise the line that claimed it first
  // (the key stays with that line).
  int Claim(int kind, int64_t key, int line);

  // One key made of two 32-bit cells (a stage and its section).
  static constexpr int64_t PairKey(int32_t first, int32_t second) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(first)) << 32) |
                                static_cast<uint32_t>(second));
  }

 private:
  std::map<std::pair<int, int64_t>, int> _firstLines;
};

}  // namespace Vorn
