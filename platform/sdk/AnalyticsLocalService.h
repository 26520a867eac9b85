#pragma once
// The analytics service of desktop and test runs: every event the game sends becomes one JSON line
// in "analytics_events.jsonl" in the data folder ({"event": name, "parameters": {name: value, ...}}
// with the parameters in the order sent) and a debug line in the game log. While collection is
// off nothing is written, as the SDK would send nothing.
#include <string>
#include <string_view>

#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/JsonLineLog.h"

namespace Platform {

class AnalyticsLocalService final : public AnalyticsService {
 public:
  static constexpr std::string_view EVENTS_FILE_NAME = "analytics_events.jsonl";

  AnalyticsLocalService() : _log(EVENTS_FILE_NAME) {}

  void SetAnalyticsCollectionEnabled(bool enabled) override { _collectionEnabled = enabled; }
  bool CollectionEnabled() const { return _collectionEnabled; }
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

  const JsonLineLog& Log() const { return _log; }
  // The event as its line reads, also what the game log shows.
  static std::string ToJsonLine(std::string_view name, std::span<const AnalyticsParameter> parameters);

 private:
  bool _collectionEnabled = true;
  JsonLineLog _log;
};

}  // namespace Platform
