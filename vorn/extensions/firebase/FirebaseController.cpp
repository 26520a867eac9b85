/*
 * Brings the Firebase services up in steps and gives static access to them. Awake registers the
 * instance and creates the remote configuration, OnEnable asks for the dependency check, and a
 * good answer sets _app, switches analytics collection on and starts the fetch. The static
 * functions go through Instance: typed reads fall back to a process-wide copy of the defaults
 * while there is no controller, and events are dropped until _app is set.
 */
#include "vorn/extensions/firebase/FirebaseController.h"

#include <variant>

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"

namespace Vorn::Extensions::FirebaseWrapper_8_4 {
namespace {

// Held inside a function so that it is constructed at first use, whatever the order in which
// static objects of other files are initialised.
Platform::Ref<FirebaseController>& BaseInstance() {
  static Platform::Ref<FirebaseController> instance;
  return instance;
}

// The defaults last registered, for reads while no wrapper exists.
std::optional<Platform::RemoteConfigDefaults>& LocalDefaultValues() {
  static std::optional<Platform::RemoteConfigDefaults> values;
  return values;
}

// The first entry with the key decides, and its type must match exactly: a default stored as
// int64_t 5 and asked for as double gives none, here 0.0, not 5.0.
template <class T>
T LocalDefault(std::string_view key, T none) {
  const auto& defaults = LocalDefaultValues();
  if (!defaults) return none;
  for (const auto& [k, value] : *defaults) {
    if (k != key) continue;
    if (const T* typed = std::get_if<T>(&value)) return *typed;
    return none;
  }
  return none;
}

}  // namespace

FirebaseController* FirebaseController::Instance() { return BaseInstance().Get(); }

void FirebaseController::Awake() {
  BaseInstance() = this;
  if (Platform::World::Exists()) Platform::DontDestroyOnLoad(GetNode());
  // OnFirebaseStarted uses this pointer without a check, so it has to exist before OnEnable asks
  // for the dependency check.
  _remoteConfig = RemoteConfigController::Create();
}

void FirebaseController::OnEnable() {
  // A component can be enabled many times; the flag is never reset, so one controller asks for the
  // check, and the fetch behind it, once.
  if (_dependencyCheckRequested) return;
  _dependencyCheckRequested = true;
  Platform::RemoteConfigService::Instance().CheckAndFixDependencies(
      [self = Platform::Ref<FirebaseController>(this)](Platform::RemoteConfigService::DependencyStatus status) {
        if (FirebaseController* controller = self.Get()) controller->OnDependencyStatus(status);
      });
}

void FirebaseController::OnDestroy() {
  // If a newer controller has taken the reference over in its own Awake, destroying the older one
  // must not clear it.
  if (BaseInstance().Get() == this) BaseInstance().Reset();
}

void FirebaseController::OnDependencyStatus(Platform::RemoteConfigService::DependencyStatus status) {
  if (status != Platform::RemoteConfigService::DependencyStatus::Available) {
    Platform::Log::Errorf("Could not resolve all Firebase dependencies: {}",
                          Platform::RemoteConfigService::ToString(status));
    return;
  }
  // Set before OnFirebaseStarted, so an override that logs events there already finds
  // FirebaseEnabled true.
  _app = FirebaseApp{};
  Platform::AnalyticsService::Instance().SetAnalyticsCollectionEnabled(true);
  OnFirebaseStarted();
}

void FirebaseController::OnFirebaseStarted() { _remoteConfig->FetchRemoteConfig(); }

void FirebaseController::SetRemoteConfigDefaultValues(const Platform::RemoteConfigDefaults& defaultValues,
                                                      const RemoteConfigRanges& valueRanges) {
  // Replaces the whole earlier set, even while a controller exists, so reads made after its
  // destruction still find these defaults.
  LocalDefaultValues() = defaultValues;
  if (FirebaseController* instance = Instance(); instance && instance->_remoteConfig)
    instance->_remoteConfig->SetDefaultValuesAsync(defaultValues, valueRanges);
}

std::string FirebaseController::GetRemoteConfigString(std::string_view key) {
  if (FirebaseController* instance = Instance(); instance && instance->_remoteConfig)
    return instance->_remoteConfig->GetString(key);
  return LocalDefault<std::string>(key, {});
}

int64_t FirebaseController::GetRemoteConfigLong(std::string_view key) {
  if (FirebaseController* instance = Instance(); instance && instance->_remoteConfig)
    return instance->_remoteConfig->GetLong(key);
  return LocalDefault<int64_t>(key, 0);
}

double FirebaseController::GetRemoteConfigDouble(std::string_view key) {
  if (FirebaseController* instance = Instance(); instance && instance->_remoteConfig)
    return instance->_remoteConfig->GetDouble(key);
  return LocalDefault<double>(key, 0.0);
}

bool FirebaseController::GetRemoteConfigBoolean(std::string_view key) {
  if (FirebaseController* instance = Instance(); instance && instance->_remoteConfig)
    return instance->_remoteConfig->GetBoolean(key);
  return LocalDefault<bool>(key, false);
}

void FirebaseController::LogEvent(std::string_view name) { LogEvent(name, {}); }

void FirebaseController::LogEvent(std::string_view name, std::span<const Platform::AnalyticsParameter> parameters) {
  const FirebaseController* instance = Instance();
  if (!instance || !instance->FirebaseEnabled()) return;
  Platform::AnalyticsService::Instance().LogEvent(name, parameters);
}

void FirebaseController::OnApplicationFocus(bool focused) {
  if (focused && FirebaseEnabled())
    Platform::AnalyticsService::Instance().LogEvent(Platform::AnalyticsService::EVENT_APP_OPEN, {});
}

Platform::Routine FirebaseController::WaitForRemoteConfigInitialized(float timeout) {
  // The budget shrinks by the nominal interval, not by measured time, so long frames stretch the
  // wait. A timeout of 0.25 gives three polls, leaving about 0.15, 0.05 and -0.05.
  while (timeout > 0.0f) {
    co_await Platform::WaitSeconds(WAIT_POLL_INTERVAL);
    timeout -= WAIT_POLL_INTERVAL;
    // Looked up anew after each wait, since the controller may appear or go away in between.
    const FirebaseController* instance = Instance();
    if (instance && instance->FirebaseEnabled() && instance->_remoteConfig && instance->_remoteConfig->IsFetched())
      co_return;
  }
}

}  // namespace Vorn::Extensions::FirebaseWrapper_8_4
