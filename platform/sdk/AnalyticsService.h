#pragma once
// The analytics service as the game reaches it: named events with a short list of named values, and
// the collection switch. A phone build binds the analytics SDK here; until then the local stand-in
// (AnalyticsLocalService) writes every event down.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Platform {

struct AnalyticsParameter {
  std::string_view name;
  std::variant<int64_t, double, std::string_view> value;
};

class AnalyticsService {
 public:
  // The event the SDK records when the application comes to the front.
  static constexpr std::string_view EVENT_APP_OPEN = "app_open";

  virtual ~AnalyticsService() = default;

  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  // Sent in the order given; the names are lower snake case.
  virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;

  // The service of this run: the local stand-in unless one was installed.
  static AnalyticsService& Instance();
  // Installs a service (nullptr: back to a fresh stand-in on next use).
  static void SetInstance(std::unique_ptr<AnalyticsService> service);
};

}  // namespace Platform
