#include "platform/storage/PreferenceStore.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/device/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStream.h"

namespace Platform {
namespace {

struct Store {
  std::string path;  // the file the pairs were read from; empty until first use
  std::map<std::string, std::string, std::less<>> pairs;
};

Store& TheStore() {
  static Store store;
  return store;
}

void ReadFile(Store& store) {
  store.pairs.clear();
  FileStream file;
  if (!file.Open(store.path, FileStream::Mode::Read)) return;  // no store yet
  try {
    const int64_t size = file.Size();
    std::string text(static_cast<size_t>(size), '\0');
    if (size > 0) file.ReadExact(text.data(), text.size());
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
      Log::Warningf("{}: not valid JSON; starting with no preferences", store.path);
      return;
    }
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
  } catch (const std::exception& e) {
    Log::Warningf("{}: {}; starting with no preferences", store.path, e.what());
  }
}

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
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(store.path).parent_path(), ec);
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : store.pairs) json[key] = value;
  const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  FileStream file;
  std::string error;
  bool ok = file.Open(store.path, FileStream::Mode::Replace, &error);
  if (ok) {
    try {
      file.Write(text.data(), text.size());
      ok = file.Commit(&error);
    } catch (const StreamError& e) {
      error = e.what();
      ok = false;
    }
  }
  if (!ok) Log::Warningf("Preferences not saved: {}", error);
}

}  // namespace

std::string PreferenceStore::FilePath() { return DataDirectory::Path() + "/" + std::string(FileName); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  const Store& store = Current();
  const auto it = store.pairs.find(key);
  return it == store.pairs.end() ? std::string(defaultValue) : it->second;
}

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
