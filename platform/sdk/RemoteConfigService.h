#pragma once
// The remote-configuration service as the game reaches it: the SDK's dependency check, registered
// defaults, a fetch of server values, their activation and typed reads. A real phone binding
// implements this interface; until then the local stand-in does (RemoteConfigLocalService).
//
// Every completion callback runs on the main thread, on a later frame than the call, never inside
// it: callers may rely on that as they would on the real SDK's continuations.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/sdk/RemoteConfigValue.h"

namespace Platform {

class RemoteConfigService {
 public:
  // The answers of the SDK's dependency check.
  enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
  };
  static std::string_view ToString(DependencyStatus status);

  virtual ~RemoteConfigService() = default;

  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  // The defaults answer reads at once; done follows when the service has stored them.
  virtual void SetDefaults(const RemoteConfigDefaults& defaults, std::function<void()> done) = 0;
  // Asks for server values unless the last successful fetch is younger than cacheExpiration seconds.
  // done(false) when none could be had. Fetched values apply only once activated.
  virtual void Fetch(double cacheExpirationSeconds, std::function<void(bool success)> done) = 0;
  // Makes the last fetched values the active ones; done(true) when there were new values to activate.
  virtual void Activate(std::function<void(bool activated)> done) = 0;
  // The active server value of the key, else its default, else an empty static value.
  virtual RemoteConfigValue GetValue(std::string_view key) const = 0;

  // Runs the continuations that are due. The engine calls it once per frame, after the late updates;
  // tests without an engine call it themselves.
  virtual void RunMainThreadContinuations() = 0;

  // The service of this run: the local stand-in unless one was installed.
  static RemoteConfigService& Instance();
  // Installs a service (nullptr: back to a fresh stand-in on next use). Continuations still pending
  // in the old one are dropped with it.
  static void SetInstance(std::unique_ptr<RemoteConfigService> service);
  static bool HasInstance();

 protected:
  // Makes sure the running engine calls RunMainThreadContinuations every frame.
  static void EnsureFrameHook();
};

}  // namespace Platform
