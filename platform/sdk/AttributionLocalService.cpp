#include "platform/sdk/AttributionLocalService.h"

#include <nlohmann/json.hpp>

#include "platform/device/Log.h"
#include "platform/sdk/SdkTaskQueue.h"

namespace Platform {

void AttributionLocalService::InitializeFacebook(std::function<void()> done) {
  SdkTaskQueue::Post(_initLatency, [this, alive = std::weak_ptr<char>(_lifetime), done = std::move(done)] {
    if (alive.expired()) return;  // the service was replaced meanwhile
    _facebookInitialized = true;
    if (done) done();
  });
}

void AttributionLocalService::ActivateFacebookApp() {
  // The SDK refuses an activation before its initialisation, and so do we.
  if (!_facebookInitialized) {
    Platform::Log::Warning("App activation before the social SDK was initialised; not reported");
    return;
  }
  Record("facebook", "activate_app");
}

void AttributionLocalService::ConnectTenjin(std::string_view apiKey) {
  (void)apiKey;  // an application key, but it has no business in a log file
  Record("tenjin", "connect");
}

void AttributionLocalService::Record(std::string_view sdk, std::string_view event) {
  nlohmann::ordered_json line;
  line["sdk"] = sdk;
  line["event"] = event;
  const std::string text = line.dump();
  Platform::Log::Debugf("Attribution {}", text);
  _log.Append(text);
}

}  // namespace Platform
