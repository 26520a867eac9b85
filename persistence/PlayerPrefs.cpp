#include "persistence/PlayerPrefs.h"

#include <charconv>
#include <cmath>

#include "persistence/Crypt.h"
#include "persistence/FileManager.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DurableWriter.h"
#include "platform/storage/FileStream.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/RegularFile.h"

namespace {

std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Invariant-culture number parsing: surrounding white space and a leading sign are fine, anything
// else that is not part of the number makes the text no number at all.
std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  int out = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return out;
}

std::optional<float> ParseFloat(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  float out = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return out;
}

BaseUtil::Crypt& MirrorCrypt() {
  static BaseUtil::Crypt crypt(BaseUtil::Crypt::DefaultSecretKey);
  return crypt;
}

Platform::Ref<PlayerPrefs>& Host() {
  static Platform::Ref<PlayerPrefs> host;
  return host;
}

// The next save replaces a damaged file with the pairs that could be read; whatever lay past the
// damage would be gone with it. A copy beside it keeps it for support (prefs-tool can read it).
void KeepDamagedCopy(const std::string& path) {
  const Platform::FileBytes file = Platform::ReadRegularFile(path);
  if (!file.Ok()) return;
  const std::string copy = path + std::string(PlayerPrefs::DAMAGED_COPY_SUFFIX);
  std::string error;
  if (Platform::FileStream::ReplaceContent(copy, file.bytes, &error))
    Platform::Log::Warningf("{}: the damaged save is kept as it was", copy);
  else
    Platform::Log::Warningf("{}: the damaged save could not be kept: {}", copy, error);
}

}  // namespace

void PlayerPrefs::Initialize() {
  // The file is read as the last save left it, a background one included.
  Platform::DurableWriter::Flush();
  IsEncrypt = true;
  data = PlayerPrefsData();
  unreadable.clear();
  Platform::DataDirectory::Prepare();
  filePath = Platform::DataDirectory::Path() + "/" + std::string(FileName);
  std::string error;
  switch (data.Load(filePath, IsEncrypt, &error)) {
    case PlayerPrefsData::LoadStatus::Loaded:
    case PlayerPrefsData::LoadStatus::NotOpened:  // a first run
      break;
    case PlayerPrefsData::LoadStatus::Damaged:
      Platform::Log::Warningf("{} (pairs read before it: {})", error, data.GetCount());
      Platform::Log::Error("PlayerPrefs Load Error.");
      KeepDamagedCopy(filePath);
      break;
    case PlayerPrefsData::LoadStatus::Unreadable:
      // Starting afresh would be fine, saving over the file would not: it may hold every bit of
      // the player's progress, back the moment its permission or its folder is put right. So this
      // run plays on defaults and refuses to save (rather than saving beside it under a new name,
      // which the next run would not read either).
      unreadable = error;
      Platform::Log::Warningf("{}; starting with defaults, and this run will not save over the file", error);
      Platform::Log::Error("PlayerPrefs Load Error.");
      break;
  }
  isDataChange = false;
  isInit = true;
}

void PlayerPrefs::Reset() {
  Platform::DurableWriter::Flush();
  data = PlayerPrefsData();
  filePath.clear();
  unreadable.clear();
  isInit = false;
  isDataChange = false;
}

const std::string& PlayerPrefs::FilePath() {
  EnsureInitialized();
  return filePath;
}

const PlayerPrefs::PlayerPrefsData& PlayerPrefs::Data() {
  EnsureInitialized();
  return data;
}

PlayerPrefs* PlayerPrefs::AttachTo(Platform::Node* parent) {
  if (PlayerPrefs* existing = Host().Get()) return existing;
  Platform::Node* node = Platform::Node::Create("PlayerPrefs", parent);
  PlayerPrefs* host = node->AddComponent<PlayerPrefs>();
  Host() = host;
  return host;
}

void PlayerPrefs::OnApplicationPause(bool paused) {
  if (paused) Save();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  EnsureInitialized();
  const Value* v = data.Get(key);
  if (!v) return defaultValue;
  if (const int* i = std::get_if<int>(v)) return *i;
  // Parsing the written text keeps the answer the same before and after a reload.
  return ParseInt(PlayerPrefsData::ToText(*v)).value_or(defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  EnsureInitialized();
  data.Set(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  EnsureInitialized();
  const Value* v = data.Get(key);
  if (!v) return defaultValue;
  if (const float* f = std::get_if<float>(v)) return *f;
  if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
  return ParseFloat(std::get<std::string>(*v)).value_or(defaultValue);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  EnsureInitialized();
  data.Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  EnsureInitialized();
  if (key == UUID) {
    const std::string mirror = Platform::PreferenceStore::GetString(UUID);
    if (!mirror.empty()) {
      // A copy that no longer decrypts (another build's key) falls back to the file's value.
      if (auto plain = MirrorCrypt().DecryptString(mirror); plain && !plain->empty()) return *plain;
    }
    const Value* v = data.Get(key);
    std::string text = v ? PlayerPrefsData::ToText(*v) : defaultValue;
    if (!text.empty()) SetString(key, text);
    return text;
  }
  const Value* v = data.Get(key);
  return v ? PlayerPrefsData::ToText(*v) : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  EnsureInitialized();
  if (key == UUID && !value.empty()) {
    if (auto encrypted = MirrorCrypt().Encrypt(std::string_view(value)))
      Platform::PreferenceStore::SetString(UUID, *encrypted);
  }
  data.Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  EnsureInitialized();
  if (data.Contains(key)) return true;
  return key == UUID && Platform::PreferenceStore::HasKey(UUID);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  EnsureInitialized();
  if (key == UUID) Platform::PreferenceStore::DeleteKey(UUID);
  data.DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  EnsureInitialized();
  Platform::PreferenceStore::DeleteKey(UUID);
  data.DeleteAll();
}

namespace {
// A background write of the file that failed since the last save: the store is then still changed.
bool BackgroundWriteFailed(const std::string& path) {
  const auto failure = Platform::DurableWriter::TakeFailure(path);
  if (!failure) return false;
  Platform::Log::Warningf("PlayerPrefs: {}; the changes stay unsaved", *failure);
  return true;
}
}  // namespace

bool PlayerPrefs::SaveInBackground() {
  EnsureInitialized();
  if (BackgroundWriteFailed(filePath)) isDataChange = true;
  if (!isDataChange) return true;
  if (!unreadable.empty()) return Save();  // refused, with its warning
  if (!data.Save(filePath, IsEncrypt, true)) return false;
  isDataChange = false;
  return true;
}

bool PlayerPrefs::Save() {
  EnsureInitialized();
  // A background write still under way must not land after (and over) this one.
  Platform::DurableWriter::Flush();
  if (BackgroundWriteFailed(filePath)) isDataChange = true;
  if (!isDataChange) return true;
  if (!unreadable.empty()) {
    Platform::Log::Warningf(
        "PlayerPrefs: not saved, the file found at start could not be read ({}); it is left as it is", unreadable);
    return false;
  }
  if (!data.Save(filePath, IsEncrypt)) return false;
  isDataChange = false;
  return true;
}
