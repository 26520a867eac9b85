/*
 * Sends an activation to the attribution service at start and on each resume, initialising the
 * service first when needed. Both paths meet in ActivateApp, where _initializing folds activations
 * asked for during an initialisation into the single one its completion sends.
 */
#include "vorn/extensions/facebook/FacebookController.h"

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/sdk/AttributionService.h"

namespace Vorn::Extensions::FacebookWrapper_8_1 {

void FacebookController::Awake() {
  if (Platform::World::Exists()) Platform::DontDestroyOnLoad(GetNode());
  ActivateApp();
}

void FacebookController::OnApplicationPause(bool paused) {
  if (!paused) ActivateApp();
}

void FacebookController::ActivateApp() {
  Platform::AttributionService& sdk = Platform::AttributionService::Instance();
  if (sdk.IsFacebookInitialized()) {
    sdk.ActivateFacebookApp();
    return;
  }
  // A resume while the first initialisation is under way is covered by its activation.
  if (_initializing) return;
  // Set before the call, so a completion that runs inside InitializeFacebook is not dropped as a
  // repeat.
  _initializing = true;
  sdk.InitializeFacebook([self = Platform::Ref<FacebookController>(this)] {
    FacebookController* controller = self.Get();
    if (!controller || !controller->_initializing) return;  // gone, or told twice
    controller->_initializing = false;
    Platform::AttributionService::Instance().ActivateFacebookApp();
  });
}

}  // namespace Vorn::Extensions::FacebookWrapper_8_1
