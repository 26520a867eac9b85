#pragma once
// The play data's saved fields, listed once: the key each has in the save file, the member of
// CommonData it fills, the value a save without that key gives, and its stored form (the member's
// type). Loading, saving, the game-state hash and the tests walk this one list, in its order,
// which is the order of the keys in the save file. A new saved field is a new line here.
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "data/CommonData.h"

namespace Project {

struct PlayDataField {
  using VideoCounts = std::vector<CommonData::ShopRareItemVideoViewCountData>;
  // The stored forms: a flag as the int 1 or 0, an int, an id list as comma-joined decimal text, the
  // video counters as a JSON array of records.
  using Member =
      std::variant<bool CommonData::*, int CommonData::*, std::vector<int> CommonData::*, VideoCounts CommonData::*>;
  using Value = std::variant<bool, int, std::vector<int>, VideoCounts>;

  std::string_view key;
  Member member;
  // What a save without the key gives; of the member's own type.
  Value missing;
};

// Every saved field, in save order.
std::span<const PlayDataField> PlayDataSchema();

// Calls visitor(field, member) for every saved field of data (CommonData or const CommonData), the
// member in its own type.
template <class Data, class Visitor>
void ForEachPlayDataField(Data& data, Visitor&& visitor) {
  for (const PlayDataField& field : PlayDataSchema())
    std::visit([&](auto member) { visitor(field, data.*member); }, field.member);
}

}  // namespace Project
