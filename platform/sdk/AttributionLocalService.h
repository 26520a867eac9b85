#pragma once
// The attribution SDKs of desktop and test runs: initialisation of the social SDK ends after a
// short latency, and every activation becomes one JSON line in "attribution_events.jsonl" in the
// data folder ({"sdk": "facebook"|"tenjin", "event": "activate_app"|"connect"}) and a debug line in
// the game log.
#include <memory>
#include <string_view>

#include "platform/sdk/AttributionService.h"
#include "platform/sdk/JsonLineLog.h"

namespace Platform {

class AttributionLocalService final : public AttributionService {
 public:
  static constexpr std::string_view EVENTS_FILE_NAME = "attribution_events.jsonl";
  static constexpr double DEFAULT_INIT_LATENCY = 0.1;  // seconds of unscaled frame time

  AttributionLocalService() : _log(EVENTS_FILE_NAME) {}

  void SetInitLatency(double seconds) { _initLatency = seconds; }

  bool IsFacebookInitialized() const override { return _facebookInitialized; }
  void InitializeFacebook(std::function<void()> done) override;
  void ActivateFacebookApp() override;
  void ConnectTenjin(std::string_view apiKey) override;

  const JsonLineLog& Log() const { return _log; }

 private:
  void Record(std::string_view sdk, std::string_view event);

  double _initLatency = DEFAULT_INIT_LATENCY;
  bool _facebookInitialized = false;
  JsonLineLog _log;
  std::shared_ptr<char> _lifetime = std::make_shared<char>();  // what pending continuations check
};

}  // namespace Platform
