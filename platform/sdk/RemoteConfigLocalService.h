#pragma once
// The remote-configuration service of desktop and test runs. It keeps the real service's calls,
// callbacks and timing and works offline:
// - the dependency check answers after one frame ("Available" unless a test switches it);
// - a fetch takes a short latency of frame time and then reads the server values from
//   "remote_config.json" in the data folder (a JSON object of key to string, number or boolean);
//   a missing or unreadable file, or one over MAX_VALUES_FILE_BYTES, is a failed fetch;
// - activation makes the fetched values active and keeps them in "remote_config_active.json", so a
//   later run without a network still sees them, as a phone would. Keys without a registered
//   default are kept like the others (the game never reads them); one debug line names them.
// Continuations run when their time has come, from RunMainThreadContinuations on the main thread.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ContinuationQueue.h"
#include "platform/sdk/RemoteConfigService.h"

namespace Platform {

class RemoteConfigLocalService final : public RemoteConfigService {
 public:
  static constexpr std::string_view SERVER_VALUES_FILE_NAME = "remote_config.json";
  static constexpr std::string_view ACTIVE_VALUES_FILE_NAME = "remote_config_active.json";
  static constexpr double DEFAULT_FETCH_LATENCY = 0.3;  // seconds of unscaled frame time
  // A values file holds a few hundred bytes; one past this is refused rather than read whole.
  static constexpr uintmax_t MAX_VALUES_FILE_BYTES = uintmax_t{1} << 20;

  RemoteConfigLocalService() = default;
  ~RemoteConfigLocalService() override = default;

  // --- switches for tests and developer runs ---
  void SetDependencyStatus(DependencyStatus status) { _dependencyStatus = status; }
  void SetFetchLatency(double seconds) { _fetchLatency = seconds; }
  size_t PendingContinuations() const { return _continuations.Pending(); }

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetDefaults(const RemoteConfigDefaults& defaults, std::function<void()> done) override;
  void Fetch(double cacheExpirationSeconds, std::function<void(bool success)> done) override;
  void Activate(std::function<void(bool activated)> done) override;
  RemoteConfigValue GetValue(std::string_view key) const override;
  void RunMainThreadContinuations() override;

  using Values = std::map<std::string, std::string, std::less<>>;
  // The values of a file's text: a JSON object of key to string, number or boolean; anything else in
  // it is named (path) and skipped. Nothing when the text is no such object.
  static std::optional<Values> ParseValues(const std::string& path, const std::string& text);

 private:
  void Schedule(double delaySeconds, std::function<void()> run);
  // The server values of the file, or nothing (with a warning when the file exists but is bad).
  std::optional<Values> ReadServerValues() const;
  // Reads the activated values of the current data folder the first time they are needed there.
  void LoadActiveValues() const;
  void SaveActiveValues() const;
  void ReportKeysWithoutDefault() const;

  DependencyStatus _dependencyStatus = DependencyStatus::Available;
  double _fetchLatency = DEFAULT_FETCH_LATENCY;
  Values _defaults;
  std::optional<Values> _fetched;  // fetched and not yet activated
  std::optional<double> _lastFetchTime;
  mutable Values _active;
  mutable std::string _activeLoadedFrom;  // the file _active was read from
  ContinuationQueue _continuations;
};

}  // namespace Platform
