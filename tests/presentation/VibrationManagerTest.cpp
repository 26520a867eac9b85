// Vibration: fixed buzzes per type, and the game's vibration switch in front of them.
#include "presentation/VibrationManager.h"

#include <gtest/gtest.h>

#include "platform/device/Log.h"
#include "platform/device/Vibrator.h"
#include "support/SoundFixture.h"

namespace {

using Vorn::Extensions::Vibrations::Vibration;

// Asks for vibrations and reads back the requests that reached the device layer. That layer keeps
// a total count and a short list of recent requests, oldest first, both shared by the whole
// process. Calls through the game's manager obey the player's switch, while calls to the vibration
// types or the device layer go around it.
class VibrationTest : public SoundTest::SoundFixture {
 protected:
  // Requests left by an earlier test would upset the counts and indices below.
  VibrationTest() { Platform::Vibrator::ClearRequests(); }
};

TEST_F(VibrationTest, TheSwitchDecidesWhetherTheDeviceIsAskedAtAll) {
  PlayData().IsVibrationOn = false;
  Project::VibrationManager::Instance().Vibrate(Vibration::Type::Short);
  EXPECT_EQ(Platform::Vibrator::RequestCount(), 0u);

  PlayData().IsVibrationOn = true;
  Project::VibrationManager::Instance().Vibrate(Vibration::Type::Short);
  ASSERT_EQ(Platform::Vibrator::RequestCount(), 1u);
  EXPECT_EQ(Platform::Vibrator::Recent(0).milliseconds, 50);
}

TEST_F(VibrationTest, EachTypeHasItsDuration) {
  using Kind = Platform::Vibrator::Request::Kind;
  struct Case {
    Vibration::Type type;
    Kind kind;
    int64_t milliseconds;
  };
  // Short and Short_Strong differ in name only at this level. Long asks for the device's default
  // buzz, so it carries no duration.
  const Case cases[] = {{Vibration::Type::Short, Kind::Duration, 50},
                        {Vibration::Type::Short_Strong, Kind::Duration, 50},
                        {Vibration::Type::Medium, Kind::Duration, 500},
                        {Vibration::Type::Long, Kind::Default, 0}};
  for (const Case& c : cases) Vibration::Vibrate(c.type);
  // Fatal, because the loop below indexes one recent request per case.
  ASSERT_EQ(Platform::Vibrator::RecentCount(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Platform::Vibrator::Recent(i).kind, cases[i].kind) << i;
    EXPECT_EQ(Platform::Vibrator::Recent(i).milliseconds, cases[i].milliseconds) << i;
  }
}

TEST_F(VibrationTest, AnUnknownTypeIsAWarningAndNoBuzz) {
  Platform::Log::Capture log;
  // A value outside the enum; the number itself must appear in the warning.
  Vibration::Vibrate(static_cast<Vibration::Type>(9));
  EXPECT_EQ(Platform::Vibrator::RequestCount(), 0u);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "Vibration type 9"));
}

TEST_F(VibrationTest, ALongSessionKeepsOnlyTheRecentRequests) {
  // The duration doubles as a serial number, which shows which requests were kept.
  for (int i = 1; i <= 40; ++i) Platform::Vibrator::Vibrate(i);
  EXPECT_EQ(Platform::Vibrator::RequestCount(), 40u);
  ASSERT_EQ(Platform::Vibrator::RecentCount(), Platform::Vibrator::RECENT_REQUESTS);
  // The oldest survivor of 40: with room for 16, for example, it would be 40 - 16 + 1 = 25. The
  // cast keeps the arithmetic signed.
  EXPECT_EQ(Platform::Vibrator::Recent(0).milliseconds,
            40 - static_cast<int64_t>(Platform::Vibrator::RECENT_REQUESTS) + 1);
  EXPECT_EQ(Platform::Vibrator::Recent(Platform::Vibrator::RECENT_REQUESTS - 1).milliseconds, 40);
}

}  // namespace
