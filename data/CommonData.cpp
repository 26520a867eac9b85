/*
 * Loads the six master tables when a CommonData is built and moves the player's saved fields
 * between that object and the preference store. Loading and saving walk the same field list
 * through ForEachPlayDataField and pick the stored form from the member's C++ type, so the two
 * type chains must stay in step. Integer lists travel as comma-separated text and video counters
 * as JSON, each with its own rule for damaged text. After loading, the ranges are mended first and
 * the section counter is then worked out from the stage table if it is unknown.
 */
#include "data/CommonData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <type_traits>
#include <utility>

#include "data/PlayDataRanges.h"
#include "data/PlayDataSchema.h"
#include "persistence/PlayerPrefs.h"
#include "platform/device/Log.h"
#include "platform/resources/JsonText.h"
#include "vorn/data/ParseInt32.h"

namespace Project {
namespace {

// Returns a filled loader by value, which lets the constructor initialise its const table members.
// An exception from Load leaves the constructor, so no CommonData with a missing table comes into
// being.
template <class TLoader>
TLoader LoadTable() {
  TLoader loader;
  loader.Load();
  return loader;
}

// One member of a saved video-counter record; a missing member reads as 0, as it always has for
// records of this kind. Anything but a 32-bit integer makes the whole text unreadable.
bool ReadCountMember(const nlohmann::json& record, const char* name, int& out) {
  const auto it = record.find(name);
  if (it == record.end()) {
    out = 0;
    return true;
  }
  if (!it->is_number_integer()) return false;
  // The library counts unsigned values as integers too, so they are tested apart:
  // 18446744073709551615 read as int64_t would turn into -1 and pass the signed range check below.
  if (it->is_number_unsigned()) {
    const uint64_t value = it->get<uint64_t>();
    if (value > static_cast<uint64_t>(INT32_MAX)) return false;
    out = static_cast<int>(value);
    return true;
  }
  const int64_t value = it->get<int64_t>();
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

CommonData::CommonData()
    : StageDataLoader(LoadTable<Project::StageDataLoader>()),
      HandDataLoader(LoadTable<Project::HandDataLoader>()),
      BraceletDataLoader(LoadTable<Project::BraceletDataLoader>()),
      ArrowDataLoader(LoadTable<Project::ArrowDataLoader>()),
      PresentBoxDataLoader(LoadTable<Project::PresentBoxDataLoader>()),
      ShopRareItemDataLoader(LoadTable<Project::ShopRareItemDataLoader>()) {
  // Runs in the constructor body because the lambda looks into the hand, bracelet and arrow
  // tables, which must be loaded by then.
  ShopRareItemDataLoader.RequireKnownItems([this](ItemType type, int id) {
    switch (type) {
      case ItemType::Hand: return HandDataLoader.Get(id) != nullptr;
      case ItemType::Bracelet: return BraceletDataLoader.Get(id) != nullptr;
      case ItemType::Arrow: return ArrowDataLoader.Get(id) != nullptr;
      default: return false;
    }
  });
  // The in-class defaults are a first start's; only the section counter depends on the table.
  ReCalcTotalSectionNumber();
}

void CommonData::LoadPlayData() {
  ForEachPlayDataField(*this, [](const PlayDataField& field, auto& member) {
    using T = std::decay_t<decltype(member)>;
    const std::string key(field.key);
    // The default must be held as exactly the member's type; std::get throws on any other
    // alternative.
    const T& missing = std::get<T>(field.missing);
    if constexpr (std::is_same_v<T, bool>)
      member = PlayerPrefs::GetInt(key, missing ? 1 : 0) != 0;
    else if constexpr (std::is_same_v<T, int>)
      member = PlayerPrefs::GetInt(key, missing);
    else if constexpr (std::is_same_v<T, std::vector<int>>)
      member = GetPlayerPrefsCsv(key, missing);
    else
      member = GetPlayerPrefsJsonList(key, missing);
  });
  // Must come before the recalculation below, which reads StageId and SectionId.
  MendPlayDataRanges(*this);
  // Only a negative counter means "unknown" (a save from before it existed); a stored 0 is kept.
  if (TotalSectionNumber < 0) ReCalcTotalSectionNumber();
}

void CommonData::SavePlayData() {
  ForEachPlayDataField(std::as_const(*this), [](const PlayDataField& field, const auto& member) {
    using T = std::decay_t<decltype(member)>;
    const std::string key(field.key);
    if constexpr (std::is_same_v<T, bool>)
      PlayerPrefs::SetInt(key, member ? 1 : 0);
    else if constexpr (std::is_same_v<T, int>)
      PlayerPrefs::SetInt(key, member);
    else if constexpr (std::is_same_v<T, std::vector<int>>)
      SetPlayerPrefsCsv(key, member);
    else
      SetPlayerPrefsJsonList(key, member);
  });
  // Saved during play: the file is made and synced on the durable writer's thread.
  PlayerPrefs::SaveInBackground();
}

// Changing StageId or SectionId does not update the counter by itself; whoever changes them has to
// call this.
void CommonData::ReCalcTotalSectionNumber() {
  TotalSectionNumber = StageDataLoader.CalcTotalSectionNumber(StageId, SectionId);
}

// A negative id gives text with two dashes, such as "1--5", which StringToItem refuses.
std::string CommonData::ItemToString(ItemType itemType, int itemId) {
  return fmt::format("{}-{}", static_cast<int>(itemType), itemId);
}

// For "1-5" the dash is at 1, so "1" becomes the type and "5" the id. Both outputs are written
// only after every check has passed, so a false result leaves the caller's variables untouched.
// The id is not looked up in a catalogue.
bool CommonData::StringToItem(std::string_view text, ItemType& itemType, int& itemId) {
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos || text.find('-', dash + 1) != std::string_view::npos) {
    return false;
  }
  const std::optional<int32_t> type = Vorn::ParseInt32(text.substr(0, dash));
  const std::optional<int32_t> id = Vorn::ParseInt32(text.substr(dash + 1));
  if (!type || !id) return false;
  // The range test relies on Hand and Arrow being the lowest and highest item kinds.
  if (*type < static_cast<int>(ItemType::Hand) || *type > static_cast<int>(ItemType::Arrow)) {
    return false;
  }
  itemType = static_cast<ItemType>(*type);
  itemId = *id;
  return true;
}

std::string CommonData::IntToString(int value) { return std::to_string(value); }

// On failure value keeps what it held before.
bool CommonData::StringToInt(std::string_view text, int& value) {
  const std::optional<int32_t> parsed = Vorn::ParseInt32(text);
  if (!parsed) return false;
  value = *parsed;
  return true;
}

std::vector<int> CommonData::GetPlayerPrefsCsv(const std::string& key, const std::vector<int>& defaultValue) {
  if (!PlayerPrefs::HasKey(key)) return defaultValue;
  const std::string text = PlayerPrefs::GetString(key, "");
  // One bad piece spoils the whole list: a partly read inventory would silently lose items.
  std::vector<int> ids;
  // Walks from comma to comma: "1,4,9" gives pieces starting at 0, 2 and 4, and the last one, with
  // no comma after it, runs to the end of the text. "1,x,9" returns the default, not 1 and 9.
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view piece =
        std::string_view(text).substr(start, comma == std::string::npos ? comma : comma - start);
    const std::optional<int32_t> id = Vorn::ParseInt32(piece);
    if (!id) return defaultValue;
    ids.push_back(*id);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

void CommonData::SetPlayerPrefsCsv(const std::string& key, const std::vector<int>& list) {
  PlayerPrefs::SetString(key, fmt::format("{}", fmt::join(list, ",")));
}

// A missing key or a JSON null gives the default, while damaged text gives an empty list and a
// warning.
std::vector<CommonData::ShopRareItemVideoViewCountData> CommonData::GetPlayerPrefsJsonList(
    const std::string& key, const std::vector<ShopRareItemVideoViewCountData>& defaultValue) {
  if (!PlayerPrefs::HasKey(key)) return defaultValue;
  const std::string text = PlayerPrefs::GetString(key, "");
  std::string reason;
  // A failed parse becomes a discarded value, which is not null, so it passes the next test and is
  // reported as damaged.
  const nlohmann::json parsed = Platform::JsonText::Parse(text, reason).value_or(nlohmann::json::value_t::discarded);
  if (parsed.is_null()) return defaultValue;  // the writer's form of "no list"

  // A damaged counter list costs the player some video progress, never the rest of the save.
  const auto unreadable = [&](std::string_view why) {
    Platform::Log::Warningf("Play data key \"{}\": {}; the list starts empty.", key, why);
    return std::vector<ShopRareItemVideoViewCountData>{};
  };
  if (parsed.is_discarded()) return unreadable("the text is not JSON");
  if (!parsed.is_array()) return unreadable("the JSON is not a list");

  std::vector<ShopRareItemVideoViewCountData> list;
  list.reserve(parsed.size());
  for (const nlohmann::json& element : parsed) {
    // One bad element drops the records already read as well, and the next save then overwrites
    // the stored text.
    if (!element.is_object()) return unreadable("a list element is not a record");
    ShopRareItemVideoViewCountData record;
    if (!ReadCountMember(element, "ItemId", record.ItemId) || !ReadCountMember(element, "ItemType", record.ItemType) ||
        !ReadCountMember(element, "ViewCount", record.ViewCount)) {
      return unreadable("a record member is not a 32-bit integer");
    }
    list.push_back(record);
  }
  return list;
}

// Starting from an explicit array makes an empty list save as "[]"; a default-made JSON value
// would save as "null", which the reader takes for no list and answers with the default. The
// member names must match those read in GetPlayerPrefsJsonList, where an unmatched name would
// silently read as 0.
void CommonData::SetPlayerPrefsJsonList(const std::string& key,
                                        const std::vector<ShopRareItemVideoViewCountData>& list) {
  // Members in declaration order, as every earlier save has them.
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const ShopRareItemVideoViewCountData& record : list) {
    nlohmann::ordered_json object;
    object["ItemId"] = record.ItemId;
    object["ItemType"] = record.ItemType;
    object["ViewCount"] = record.ViewCount;
    array.push_back(std::move(object));
  }
  PlayerPrefs::SetString(key, array.dump());
}

}  // namespace Project
