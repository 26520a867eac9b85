#pragma once
// The check of one activated server value against what its key registered: the default (whose
// type the value must read as) and, for numbers, the range it must lie in.
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/RemoteConfigValue.h"
#include "vorn/extensions/firebase/RemoteConfigRange.h"

namespace Vorn::Extensions::FirebaseWrapper_8_4 {

// What reads of key answer in place of the server value, or nothing when the value stands as it
// is. A text that does not read as the default's type gives the default; a number outside range
// (nullptr: none) its nearer end. Either way one warning names the key and the value.
std::optional<Platform::RemoteConfigValue> CheckRemoteConfigValue(std::string_view key,
                                                                  const Platform::RemoteConfigBoxedValue& defaultValue,
                                                                  const RemoteConfigRange* range,
                                                                  const Platform::RemoteConfigValue& value);

// Why a range cannot serve a key with this default (ends of another type than the default's, or
// in the wrong order), or nothing when it can.
std::optional<std::string> RemoteConfigRangeProblem(const RemoteConfigRange& range,
                                                    const Platform::RemoteConfigBoxedValue& defaultValue);

}  // namespace Vorn::Extensions::FirebaseWrapper_8_4
