#include "data/remote/FirebaseController.h"

#include "data/remote/RemoteConfigSetting.h"

namespace Project {

void FirebaseController::Awake() {
  Vorn::Extensions::FirebaseWrapper_8_4::FirebaseController::Awake();
  SetRemoteConfigDefaultValues(RemoteConfigSetting::DEFAULT_KEY_VALUES, RemoteConfigSetting::VALUE_RANGES);
}

}  // namespace Project
