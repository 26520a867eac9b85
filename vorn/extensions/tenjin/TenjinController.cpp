/*
 * Reports app activations by funnelling the first enable and each return from a pause into one
 * connect step, which is skipped while no key has been read.
 */
#include "vorn/extensions/tenjin/TenjinController.h"

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/sdk/AttributionService.h"
#include "platform/templates/FieldReader.h"

namespace Vorn::Extensions::TenjinWrapper_1_12 {

void TenjinController::ReadFields(Platform::FieldReader& fields) { fields.Read("_apiKey", _apiKey); }

void TenjinController::Awake() {
  if (Platform::World::Exists()) Platform::DontDestroyOnLoad(GetNode());
}

void TenjinController::OnEnable() {
  // The flag lets a later disable and enable pass without a second activation. It is set even when
  // the key is missing, so after that only a resume tries again.
  if (_connectedOnce) return;
  _connectedOnce = true;
  Connect();
}

void TenjinController::OnApplicationPause(bool paused) {
  if (!paused) Connect();
}

void TenjinController::Connect() {
  // The SDK takes no connection without its key; one word about it is enough.
  if (_apiKey.empty()) {
    if (!_missingKeyReported)
      Platform::Log::Warningf("{}: TenjinController has no _apiKey; app activations are not reported",
                              GetNode()->Name());
    _missingKeyReported = true;
    return;
  }
  Platform::AttributionService::Instance().ConnectTenjin(_apiKey);
}

}  // namespace Vorn::Extensions::TenjinWrapper_1_12
