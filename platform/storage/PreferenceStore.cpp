/*
 * Keeps string pairs in one process-wide map and mirrors them to a JSON file. Each public call
 * that touches the pairs goes through Current, which loads the file on first use or when the
 * folder has changed, then works on the map. A change updates the map first and then rewrites the
 * whole file before returning. Nothing here locks, so calls must not overlap.
 */
#include "platform/storage/PreferenceStore.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/device/Log.h"
#include "platform/resources/JsonText.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStream.h"
#include "platform/storage/RegularFile.h"

namespace Platform {
namespace {

struct Store {
  std::string path;  // the file the pairs were read from; empty until first use
  // std::less<> lets find and contains take a string_view without building a std::string.
  std::map<std::string, std::string, std::less<>> pairs;
  // Why the file that is there could not be read, if it could not. Such a file is never written
  // over: it may well hold the player's preferences, and a fixed permission brings them back.
  std::string unreadable;
};

Store& TheStore() {
  static Store store;
  return store;
}

// Clears first, so pairs from a previous folder never mix with the new ones. An early return
// leaves the map empty.
void ReadFile(Store& store) {
  store.pairs.clear();
  store.unreadable.clear();
  DataDirectory::Prepare();
  FileBytes file = ReadRegularFile(store.path);
  if (file.status == FileStatus::Missing) return;  // no store yet
  if (!file.Ok()) {
    store.unreadable = file.error;
    Log::Warningf("{}; starting with no preferences, and this run will not write over the file", file.error);
    return;
  }
  std::string reason;
  const auto parsed = JsonText::Parse(file.bytes, reason);
  // Unlike an unreadable file, this one leaves unreadable empty, so the next change replaces it.
  if (!parsed) {
    Log::Warningf("{}: is not valid JSON: {}; starting with no preferences", store.path, reason);
    return;
  }
  const nlohmann::json& json = *parsed;
  if (!json.is_object()) {
    Log::Warningf("{}: not a JSON object of preferences; starting with none", store.path);
    return;
  }
  for (const auto& [key, value] : json.items()) {
    if (value.is_string())
      store.pairs.emplace(key, value.get<std::string>());
    else
      Log::Warningf("{}: preference \"{}\" is not a string; ignored", store.path, key);
  }
}

// The path starts empty and FilePath never is, so the first call always loads. It must be set
// before ReadFile, which reads from it.
Store& Current() {
  Store& store = TheStore();
  const std::string path = PreferenceStore::FilePath();
  if (store.path != path) {
    store.path = path;
    ReadFile(store);
  }
  return store;
}

void WriteFile(const Store& store) {
  if (!store.unreadable.empty()) {
    Log::Warningf("Preferences not saved: {} (found at start); the file is left as it is", store.unreadable);
    return;
  }
  std::string error;
  bool ok = DataDirectory::Create(&error);
  if (ok) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : store.pairs) json[key] = value;
    // With the replace handler, bytes that are not valid UTF-8 become U+FFFD; the default handler
    // would throw.
    const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    ok = FileStream::ReplaceContent(store.path, text, &error);
  }
  if (!ok) Log::Warningf("Preferences not saved: {}", error);
}

}  // namespace

std::string PreferenceStore::FilePath() { return DataDirectory::Path() + "/" + std::string(FILE_NAME); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  const Store& store = Current();
  const auto it = store.pairs.find(key);
  return it == store.pairs.end() ? std::string(defaultValue) : it->second;
}

// Setting "a" to "1" twice writes once: the second call finds an equal value and returns. As each
// write carries the whole map, a later success also saves changes whose own write failed.
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Store& store = Current();
  const auto it = store.pairs.find(key);
  if (it != store.pairs.end() && it->second == value) return;
  store.pairs.insert_or_assign(std::string(key), std::string(value));
  WriteFile(store);
}

bool PreferenceStore::HasKey(std::string_view key) { return Current().pairs.contains(key); }

void PreferenceStore::DeleteKey(std::string_view key) {
  Store& store = Current();
  const auto it = store.pairs.find(key);
  if (it == store.pairs.end()) return;
  store.pairs.erase(it);
  WriteFile(store);
}

void PreferenceStore::DeleteAll() {
  Store& store = Current();
  if (store.pairs.empty()) return;
  store.pairs.clear();
  WriteFile(store);
}

}  // namespace Platform
