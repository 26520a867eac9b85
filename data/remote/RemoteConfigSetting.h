#pragma once
// The defaults the game registers with the remote configuration, in the order of the key list, and
// the ranges a server value of a numeric key is held to.
#include "platform/sdk/RemoteConfigValue.h"
#include "vorn/extensions/firebase/RemoteConfigRange.h"

namespace Project {

struct RemoteConfigSetting {
  static const Platform::RemoteConfigDefaults DEFAULT_KEY_VALUES;
  static const Vorn::Extensions::FirebaseWrapper_8_4::RemoteConfigRanges VALUE_RANGES;
};

}  // namespace Project
