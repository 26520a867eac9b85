/*
 * Builds one line of JSON text per event and gives that same text to the game log and the line
 * file, unless collection is off.
 */
#include "platform/sdk/AnalyticsLocalService.h"

#include <nlohmann/json.hpp>

#include "platform/device/Log.h"

namespace Platform {

std::string AnalyticsLocalService::ToJsonLine(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  // Ordered, so that the line keeps the parameters in the order they were sent.
  nlohmann::ordered_json line;
  line["event"] = name;
  // Made an object up front, so an event without parameters writes {} and not null.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& parameter : parameters)
    std::visit([&](const auto& value) { values[std::string(parameter.name)] = value; }, parameter.value);
  line["parameters"] = std::move(values);
  // The replace handler puts U+FFFD for invalid UTF-8, where the default one would throw.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsLocalService::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  if (!_collectionEnabled) return;
  const std::string line = ToJsonLine(name, parameters);
  Platform::Log::Debugf("Analytics event {}", line);
  _log.Append(line);
}

}  // namespace Platform
