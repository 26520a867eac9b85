// The game's ranges sit next to its defaults; a slip in either would clamp every server value of
// the key, or refuse the range at the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "data/remote/RemoteConfigSetting.h"
#include "vorn/extensions/firebase/RemoteConfigValueCheck.h"

namespace {

using Project::RemoteConfigSetting;

TEST(RemoteConfigSetting, EveryRangeFitsItsKeysDefault) {
  const auto& defaults = RemoteConfigSetting::DEFAULT_KEY_VALUES;
  for (const auto& range : RemoteConfigSetting::VALUE_RANGES) {
    SCOPED_TRACE(range.Key);
    const auto entry =
        std::find_if(defaults.begin(), defaults.end(), [&](const auto& e) { return e.first == range.Key; });
    ASSERT_NE(entry, defaults.end());
    EXPECT_EQ(Vorn::Extensions::FirebaseWrapper_8_4::RemoteConfigRangeProblem(range, entry->second), std::nullopt);
    // The default sent back as a server value passes its own check.
    const Platform::RemoteConfigValue asServerValue(Platform::RemoteConfigValue::ToText(entry->second),
                                                    Platform::RemoteConfigValue::Source::Remote);
    EXPECT_FALSE(
        Vorn::Extensions::FirebaseWrapper_8_4::CheckRemoteConfigValue(range.Key, entry->second, &range, asServerValue));
  }
  // Every number key has one.
  for (const auto& entry : defaults) {
    const std::string& key = entry.first;
    if (std::holds_alternative<bool>(entry.second) || std::holds_alternative<std::string>(entry.second)) continue;
    EXPECT_TRUE(std::any_of(RemoteConfigSetting::VALUE_RANGES.begin(), RemoteConfigSetting::VALUE_RANGES.end(),
                            [&](const auto& range) { return range.Key == key; }))
        << key;
  }
}

}  // namespace
