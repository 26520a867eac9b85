#pragma once
// The defaults the game registers with the remote configuration, in the order of the key list.
#include "platform/sdk/RemoteConfigValue.h"

namespace Project {

struct RemoteConfigSetting {
  static const Platform::RemoteConfigDefaults DEFAULT_KEY_VALUES;
};

}  // namespace Project
