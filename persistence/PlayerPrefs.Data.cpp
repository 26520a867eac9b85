// The in-memory store and its file: the pair count, then each key and value as text.
#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "persistence/FileManager.h"
#include "persistence/PlayerPrefs.h"
#include "platform/device/Log.h"
#include "platform/storage/DurableWriter.h"
#include "platform/storage/StreamError.h"

std::optional<size_t> PlayerPrefs::PlayerPrefsData::IndexOf(std::string_view k) const {
  const auto it = position.find(k);
  if (it == position.end()) return std::nullopt;
  return it->second;
}

const PlayerPrefs::Value* PlayerPrefs::PlayerPrefsData::Get(std::string_view k) const {
  const auto i = IndexOf(k);
  return i ? &value[*i] : nullptr;
}

void PlayerPrefs::PlayerPrefsData::Append(std::string k, Value v) {
  position.emplace(k, key.size());
  key.push_back(std::move(k));
  value.push_back(std::move(v));
}

void PlayerPrefs::PlayerPrefsData::Set(std::string_view k, Value v) {
  // An existing key keeps its place, so the file order is the order keys were first set.
  if (const auto i = IndexOf(k))
    value[*i] = std::move(v);
  else
    Append(std::string(k), std::move(v));
  PlayerPrefs::isDataChange = true;
}

void PlayerPrefs::PlayerPrefsData::DeleteKey(std::string_view k) {
  if (const auto i = IndexOf(k)) {
    key.erase(key.begin() + static_cast<std::ptrdiff_t>(*i));
    value.erase(value.begin() + static_cast<std::ptrdiff_t>(*i));
    position.erase(position.find(k));
    for (auto& [name, at] : position)
      if (at > *i) --at;
  }
  PlayerPrefs::isDataChange = true;
}

void PlayerPrefs::PlayerPrefsData::DeleteAll() {
  key.clear();
  value.clear();
  position.clear();
  PlayerPrefs::isDataChange = true;
}

std::string PlayerPrefs::PlayerPrefsData::ToText(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return fmt::format("{}", *i);
  if (const float* f = std::get_if<float>(&v)) {
    if (std::isnan(*f)) return "NaN";
    if (std::isinf(*f)) return *f > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{}", *f);
  }
  return std::get<std::string>(v);
}

bool PlayerPrefs::PlayerPrefsData::Save(const std::string& path, bool isEncrypt, bool inBackground) const {
  BaseUtil::FileManager file;
  std::string error;
  const auto mode = inBackground ? BaseUtil::FileManager::Mode::WriteInBackground : BaseUtil::FileManager::Mode::Write;
  if (file.TryOpen(path, mode, isEncrypt, &error) != Platform::FileStatus::Ok) {
    Platform::Log::Warningf("PlayerPrefs: cannot open {} for writing ({}); the changes stay unsaved", path, error);
    return false;
  }
  try {
    file.WriteInt(static_cast<int32_t>(key.size()));
    for (size_t i = 0; i < key.size(); ++i) {
      file.WriteString(key[i]);
      file.WriteString(ToText(value[i]));
    }
  } catch (const Platform::StreamError& e) {
    // Leaving the scope drops the unfinished temporary file; the old save stays as it was.
    Platform::Log::Warningf("PlayerPrefs: {}; the changes stay unsaved", e.what());
    return false;
  }
  if (!file.Close(&error)) {
    Platform::Log::Warningf("PlayerPrefs: {}; the changes stay unsaved", error);
    return false;
  }
  return true;
}

PlayerPrefs::PlayerPrefsData::LoadStatus PlayerPrefs::PlayerPrefsData::Load(const std::string& path, bool isEncrypt,
                                                                            std::string* error) {
  // A save on its way to the disk lands first: a read never sees the file from before it.
  Platform::DurableWriter::Flush();
  BaseUtil::FileManager file;
  std::string openError;
  switch (file.TryOpen(path, BaseUtil::FileManager::Mode::Read, isEncrypt, &openError)) {
    case Platform::FileStatus::Ok: break;
    case Platform::FileStatus::Missing: return LoadStatus::NotOpened;
    case Platform::FileStatus::Failed:
      if (error) *error = std::move(openError);
      return LoadStatus::Unreadable;
  }
  key.clear();
  value.clear();
  position.clear();
  try {
    const int32_t count = file.ReadInt();
    if (count < 0) throw Platform::StreamError(fmt::format("{}: negative pair count {}", path, count));
    // No reserve(count): a damaged count must not decide how much memory we take.
    for (int32_t i = 0; i < count; ++i) {
      if (file.Remaining() == 0) {
        throw Platform::StreamError(
            fmt::format("{}: the pair count says {} but the file ends after {} pairs, at byte {}", path, count, i,
                        file.Position()));
      }
      std::string k = file.ReadString();
      std::string v = file.ReadString();
      if (position.contains(k)) {
        // Our writer never repeats a key; keep the first, which is the one every lookup finds.
        Platform::Log::Warningf("{}: key \"{}\" appears twice; the later value is ignored", path, k);
        continue;
      }
      Append(std::move(k), std::move(v));
    }
    // A count damaged to a smaller number would otherwise lose the last pairs without a word.
    if (const int64_t left = file.Remaining(); left > 0) {
      throw Platform::StreamError(fmt::format("{}: {} bytes after the last of the {} declared pairs, from byte {}",
                                              path, left, count, file.Position()));
    }
  } catch (const Platform::StreamError& e) {
    if (error) *error = e.what();
    return LoadStatus::Damaged;
  }
  return LoadStatus::Loaded;
}
