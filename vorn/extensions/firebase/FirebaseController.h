#pragma once
// The framework's Firebase wrapper: one component, kept across scene changes, that starts the SDK
// (its dependency check), owns the remote configuration and offers static typed reads that work
// whether or not the wrapper exists yet, and the analytics events. The game's subclass supplies the
// defaults and its events.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/RemoteConfigService.h"
#include "vorn/extensions/firebase/CloudMessagingController.h"
#include "vorn/extensions/firebase/RemoteConfigController.h"

namespace Vorn::Extensions::FirebaseWrapper_8_4 {

class FirebaseController : public Platform::Component {
 public:
  // The SDK's application object, present once the dependency check answered "available".
  struct FirebaseApp {
    std::string Name = "[DEFAULT]";
  };

  static constexpr float WAIT_POLL_INTERVAL = 0.1f;

  FirebaseController() = default;

  const FirebaseApp* App() const { return _app ? &*_app : nullptr; }
  bool FirebaseEnabled() const { return _app.has_value(); }
  RemoteConfigController* RemoteConfig() const { return _remoteConfig.get(); }
  // Never set: the game does no cloud messaging.
  CloudMessagingController* CloudMessaging() const { return _cloudMessaging.get(); }

  // The instance, or nullptr before its creation and after its destruction.
  static FirebaseController* Instance();

  // Keeps the defaults locally and, when the wrapper exists, registers them, and the ranges of the
  // numeric keys, with the remote configuration, which holds activated server values to them.
  static void SetRemoteConfigDefaultValues(const Platform::RemoteConfigDefaults& defaultValues,
                                           const RemoteConfigRanges& valueRanges = {});
  // The controller's answer when the wrapper exists; otherwise the local default of the key if it has
  // the asked type; otherwise nothing, 0, 0.0 or false.
  static std::string GetRemoteConfigString(std::string_view key);
  static int64_t GetRemoteConfigLong(std::string_view key);
  static double GetRemoteConfigDouble(std::string_view key);
  static bool GetRemoteConfigBoolean(std::string_view key);

  // A frame routine that polls every 0.1 s of scaled time and ends once Firebase is enabled and the
  // remote configuration is fetched, or when the timeout has run out. The first check comes after
  // the first wait; a timeout of 0 or less ends at once.
  static Platform::Routine WaitForRemoteConfigInitialized(float timeout);

  // Sends the event, its parameters in the order given, when the wrapper exists and Firebase is
  // enabled; otherwise it is dropped without a word (nothing is queued for later).
  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, std::span<const Platform::AnalyticsParameter> parameters);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  // Coming back to the front counts as an app open.
  void OnApplicationFocus(bool focused) override;

 protected:
  // Firebase is up: the one fetch of this application start.
  virtual void OnFirebaseStarted();

 private:
  void OnDependencyStatus(Platform::RemoteConfigService::DependencyStatus status);

  std::optional<FirebaseApp> _app;
  std::shared_ptr<RemoteConfigController> _remoteConfig;
  std::unique_ptr<CloudMessagingController> _cloudMessaging;
  bool _dependencyCheckRequested = false;
};

}  // namespace Vorn::Extensions::FirebaseWrapper_8_4
