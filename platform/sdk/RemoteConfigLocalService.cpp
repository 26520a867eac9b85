/*
 * Server values pass through three maps on their way to a read: Fetch fills _fetched from the
 * server file, Activate moves that into _active and saves it for later runs, and GetValue looks in
 * _active before _defaults. The work of Fetch and Activate happens inside the posted continuation,
 * so nothing changes until the queue runs it, whereas SetDefaults stores its map at once and only
 * its callback waits. A fetch alone changes no read; Activate has to follow it.
 */
#include "platform/sdk/RemoteConfigLocalService.h"

#include <nlohmann/json.hpp>

#include "platform/device/Log.h"
#include "platform/resources/JsonText.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStream.h"
#include "platform/storage/RegularFile.h"
#include "platform/time/Time.h"

namespace Platform {
namespace {

std::string PathOf(std::string_view fileName) { return DataDirectory::Path() + "/" + std::string(fileName); }

// A key as a debug line shows it: short, and nothing that would break the line.
std::string ShownKey(std::string_view key) {
  constexpr size_t MAX_SHOWN = 40;
  std::string shown(key.substr(0, MAX_SHOWN));
  // The cast matters where char is signed: the bytes of a non-ASCII letter would be negative
  // there, compare below 0x20 and turn into question marks.
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (key.size() > MAX_SHOWN) shown += "...";
  return shown;
}

}  // namespace

// Every value ends up as text: a string loses its quotes, while 1.50 becomes "1.5" and true
// becomes "true" through dump. An empty object gives an empty map, not nullopt, so it counts as a
// successful fetch, and activating it removes all earlier remote values.
std::optional<RemoteConfigLocalService::Values> RemoteConfigLocalService::ParseValues(const std::string& path,
                                                                                      const std::string& text) {
  std::string reason;
  const auto parsed = JsonText::Parse(text, reason);
  if (!parsed) {
    Log::Warningf("{}: is not valid JSON: {}; no remote values from it", path, reason);
    return std::nullopt;
  }
  const nlohmann::json& json = *parsed;
  if (!json.is_object()) {
    Log::Warningf("{}: not a JSON object of remote values", path);
    return std::nullopt;
  }
  std::map<std::string, std::string, std::less<>> values;
  for (const auto& [key, value] : json.items()) {
    if (value.is_string())
      values[key] = value.get<std::string>();
    else if (value.is_number() || value.is_boolean())
      values[key] = value.dump();
    else
      Log::Warningf("{}: the value of \"{}\" is not a string, number or boolean; ignored", path, key);
  }
  return values;
}

void RemoteConfigLocalService::Schedule(double delaySeconds, std::function<void()> run) {
  EnsureFrameHook();
  _continuations.Post(delaySeconds, std::move(run));
}

void RemoteConfigLocalService::RunMainThreadContinuations() { _continuations.RunDue(); }

void RemoteConfigLocalService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // Copied at the call, so switching the status afterwards does not alter an answer already on its
  // way.
  const DependencyStatus status = _dependencyStatus;
  Schedule(0.0, [done = std::move(done), status] {
    if (done) done(status);
  });
}

void RemoteConfigLocalService::SetDefaults(const RemoteConfigDefaults& defaults, std::function<void()> done) {
  // The new set replaces the old one whole; a key missing from it no longer has a default.
  _defaults.clear();
  for (const auto& [key, value] : defaults) _defaults[key] = RemoteConfigValue::ToText(value);
  Schedule(0.0, [done = std::move(done)] {
    if (done) done();
  });
}

void RemoteConfigLocalService::Fetch(double cacheExpirationSeconds, std::function<void(bool)> done) {
  Schedule(_fetchLatency, [this, cacheExpirationSeconds, done = std::move(done)] {
    const double now = Time::UnscaledTimeSinceStart();
    bool success;
    // The age is judged when the continuation runs, not when Fetch was called. With a last fetch
    // at 10 s and an expiration of 60, a run at 50 s succeeds without reading the file, and one at
    // 70 s reads it again, since 60 is not below 60. An expiration of 0 always reads.
    if (_lastFetchTime && now - *_lastFetchTime < cacheExpirationSeconds) {
      success = true;  // the cached fetch is still fresh enough
    } else if (auto values = ReadServerValues()) {
      _fetched = std::move(values);
      _lastFetchTime = now;
      success = true;
    } else {
      // A failure leaves _fetched and _lastFetchTime alone, so values fetched earlier can still be
      // activated.
      success = false;
    }
    if (done) done(success);
  });
}

void RemoteConfigLocalService::Activate(std::function<void(bool)> done) {
  Schedule(0.0, [this, done = std::move(done)] {
    // Loading first marks the current folder's file as read. Otherwise the next GetValue could
    // load that file over the values activated here, and lose them if saving had failed.
    LoadActiveValues();
    const bool activated = _fetched.has_value();
    if (activated) {
      _active = std::move(*_fetched);
      // A moved-from optional still holds a value; without the reset the next Activate would
      // report true and replace _active with the leftover map.
      _fetched.reset();
      SaveActiveValues();
      ReportKeysWithoutDefault();
    }
    if (done) done(activated);
  });
}

RemoteConfigValue RemoteConfigLocalService::GetValue(std::string_view key) const {
  LoadActiveValues();
  if (const auto it = _active.find(key); it != _active.end()) return {it->second, RemoteConfigValue::Source::Remote};
  if (const auto it = _defaults.find(key); it != _defaults.end())
    return {it->second, RemoteConfigValue::Source::Default};
  return {};
}

std::optional<RemoteConfigLocalService::Values> RemoteConfigLocalService::ReadServerValues() const {
  const std::string path = PathOf(SERVER_VALUES_FILE_NAME);
  DataDirectory::Prepare();
  const FileBytes file = ReadRegularFile(path);
  if (file.status == FileStatus::Missing) {
    Log::Debugf("{}: no server values; the fetch fails", path);
    return std::nullopt;
  }
  if (!file.Ok()) {
    Log::Warningf("{}; the fetch fails", file.error);
    return std::nullopt;
  }
  if (file.bytes.size() > MAX_VALUES_FILE_BYTES) {
    Log::Warningf("{}: {} bytes, more than the {} bytes a values file may have; the fetch fails", path,
                  file.bytes.size(), MAX_VALUES_FILE_BYTES);
    return std::nullopt;
  }
  return ParseValues(path, file.bytes);
}

void RemoteConfigLocalService::LoadActiveValues() const {
  const std::string path = PathOf(ACTIVE_VALUES_FILE_NAME);
  if (path == _activeLoadedFrom) return;
  // Noted before the read, so a missing or bad file is tried once per data folder and not again on
  // every GetValue.
  _activeLoadedFrom = path;
  _active.clear();
  DataDirectory::Prepare();
  const FileBytes file = ReadRegularFile(path);
  if (file.status == FileStatus::Missing) return;
  if (!file.Ok()) {
    Log::Warningf("{}; the values activated in an earlier run are not used", file.error);
    return;
  }
  if (file.bytes.size() > MAX_VALUES_FILE_BYTES) {
    Log::Warningf("{}: {} bytes, more than the {} bytes a values file may have; the defaults apply", path,
                  file.bytes.size(), MAX_VALUES_FILE_BYTES);
    return;
  }
  if (auto values = ParseValues(path, file.bytes)) _active = std::move(*values);
}

void RemoteConfigLocalService::SaveActiveValues() const {
  const std::string path = PathOf(ACTIVE_VALUES_FILE_NAME);
  (void)DataDirectory::Create();  // when it fails, the write below says so
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : _active) json[key] = value;
  // With the replace handler, invalid UTF-8 becomes a replacement character; the default handler
  // would throw, and this call is outside the try below.
  const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  FileStream file;
  std::string error;
  bool ok = file.Open(path, FileStream::Mode::Replace, &error);
  if (ok) {
    try {
      file.Write(text.data(), text.size());
      ok = file.Commit(&error);
    } catch (const StreamError& e) {
      error = e.what();
      ok = false;
    }
  }
  // Only the next run's offline start loses out; this run keeps the values in memory.
  if (!ok) Log::Warningf("Activated remote values not kept: {}", error);
}

// A server may well carry keys for other versions of the game: one line for all of them.
void RemoteConfigLocalService::ReportKeysWithoutDefault() const {
  // Without any defaults every key would count as unknown.
  if (_defaults.empty()) return;
  constexpr size_t MAX_NAMED = 5;
  size_t count = 0;
  std::string named;
  for (const auto& [key, value] : _active) {
    if (_defaults.contains(key)) continue;
    // Counting goes on after the naming stops: seven such keys give a count of 7, the first five
    // names in key order and ", ...".
    if (++count > MAX_NAMED) continue;
    if (!named.empty()) named += ", ";
    named += ShownKey(key);
  }
  if (count == 0) return;
  Log::Debugf("{}: {} activated key(s) without a default, never read: {}{}", PathOf(SERVER_VALUES_FILE_NAME), count,
              named, count > MAX_NAMED ? ", ..." : "");
}

}  // namespace Platform
