#pragma once
// The values a numeric remote-configuration key may take, registered with its default. A server
// value outside the range is brought to its nearer end when values are activated, with a warning.
#include <string>
#include <vector>

#include "platform/sdk/RemoteConfigValue.h"

namespace Vorn::Extensions::FirebaseWrapper_8_4 {

struct RemoteConfigRange {
  std::string Key;
  // Both of the key's default type: int64_t for an integer key, double for a real one.
  Platform::RemoteConfigBoxedValue Min;
  Platform::RemoteConfigBoxedValue Max;
};

using RemoteConfigRanges = std::vector<RemoteConfigRange>;

}  // namespace Vorn::Extensions::FirebaseWrapper_8_4
