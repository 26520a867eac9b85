#pragma once
// The install-attribution SDKs as the game reaches them: the social SDK that reports app
// activations once it is initialised, and the attribution SDK that connects with an API key. A
// phone build binds both here; until then the local stand-in (AttributionLocalService) writes
// every activation down.
#include <functional>
#include <memory>
#include <string_view>

namespace Platform {

class AttributionService {
 public:
  virtual ~AttributionService() = default;

  virtual bool IsFacebookInitialized() const = 0;
  // done runs on the main thread on a later frame, once initialisation has finished.
  virtual void InitializeFacebook(std::function<void()> done) = 0;
  virtual void ActivateFacebookApp() = 0;
  // Gets the instance for the key and connects it (one activation).
  virtual void ConnectTenjin(std::string_view apiKey) = 0;

  // The service of this run: the local stand-in unless one was installed.
  static AttributionService& Instance();
  // Installs a service (nullptr: back to a fresh stand-in on next use).
  static void SetInstance(std::unique_ptr<AttributionService> service);
};

}  // namespace Platform
