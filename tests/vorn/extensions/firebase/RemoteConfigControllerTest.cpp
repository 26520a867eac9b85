// Server values are checked once, when they become active: a value that does not read as its key's
// type keeps the default, a number outside its key's range is held to it, each with one warning
// that names the key and the value. Reads then answer the checked value every time.
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "data/remote/FirebaseController.h"
#include "data/remote/RemoteConfigKey.h"
#include "data/remote/RemoteConfigSetting.h"
#include "platform/device/Log.h"
#include "support/RemoteConfigTestSupport.h"

namespace {

using Platform::Log::Level;
using Project::FirebaseController;
using Project::RemoteConfigKey;
using K = Project::RemoteConfigKey;

class RemoteConfigControllerTest : public RemoteConfigTestSupport::RemoteConfigTest {
 protected:
  // A new start of the application that fetches and activates this server file.
  void StartWithServerValues(const std::string& json) {
    WriteServerValues(json);
    std::filesystem::remove(_dir.File(std::string(Platform::RemoteConfigLocalService::ACTIVE_VALUES_FILE_NAME)));
    Restart();
    RunFor(1.0);
    ASSERT_TRUE(_controller->RemoteConfig()->IsFetched());
  }
  void Restart() {
    InstallFreshService();
    if (_controller) Platform::World::Instance().DestroyImmediate(_controller->GetNode());
    _controller = CreateController();
  }

  FirebaseController* _controller = nullptr;
};

// What the game reads of key, in the type of expected.
::testing::AssertionResult Reads(std::string_view key, const Platform::RemoteConfigBoxedValue& expected) {
  struct Visitor {
    std::string_view key;
    std::string operator()(int64_t) const { return std::to_string(FirebaseController::GetRemoteConfigLong(key)); }
    std::string operator()(double) const { return fmt::format("{}", FirebaseController::GetRemoteConfigDouble(key)); }
    std::string operator()(bool) const { return FirebaseController::GetRemoteConfigBoolean(key) ? "true" : "false"; }
    std::string operator()(const std::string&) const { return FirebaseController::GetRemoteConfigString(key); }
  };
  const std::string read = std::visit(Visitor{key}, expected);
  const std::string wanted = Platform::RemoteConfigValue::ToText(expected);
  if (read == wanted) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << key << " reads " << read << ", not " << wanted;
}

size_t WarningsNaming(const Platform::Log::Capture& log, std::string_view key) {
  size_t count = 0;
  for (const auto& entry : log.Entries())
    if (entry.level >= Level::Warning && entry.text.find(key) != std::string::npos) ++count;
  return count;
}

TEST_F(RemoteConfigControllerTest, BadServerValuesKeepTheDefaultOrAreHeldToTheirRange) {
  const struct {
    std::string_view key;
    const char* json;  // the server file's value of key
    Platform::RemoteConfigBoxedValue expected;
    const char* warned;  // a piece of the one warning; nullptr: none
  } cases[] = {
      // Not a number of the key's type: the default, 3.
      {K::PLAYER_DEFAULT_HP, R"("lots")", int64_t{3}, "\"lots\" is not a number"},
      {K::PLAYER_DEFAULT_HP, R"("")", int64_t{3}, "\"\" is not a number"},
      {K::PLAYER_DEFAULT_HP, R"("NaN")", int64_t{3}, "\"NaN\" is not a number"},
      {K::PLAYER_DEFAULT_HP, "1e300", int64_t{3}, "\"1e+300\" is not a number"},
      {K::PLAYER_DEFAULT_HP, R"("99999999999999999999")", int64_t{3}, "\"99999999999999999999\" is not"},
      {K::PLAYER_DEFAULT_HP, "true", int64_t{3}, "\"true\" is not a number"},
      // Hit points from 1 to 99.
      {K::PLAYER_DEFAULT_HP, "0", int64_t{1}, "\"0\" is below 1; 1 applies"},
      {K::PLAYER_DEFAULT_HP, R"("-5")", int64_t{1}, "\"-5\" is below 1"},
      {K::PLAYER_DEFAULT_HP, "500", int64_t{99}, "\"500\" is above 99; 99 applies"},
      {K::PLAYER_DEFAULT_HP, "7", int64_t{7}, nullptr},
      {K::PLAYER_DEFAULT_HP, "6.0", int64_t{6}, nullptr},
      // Counts and intervals.
      {K::INTERSTITIAL_TOTAL_SECTION_NUMBER_INTERVAL, "0", int64_t{1}, "\"0\" is below 1"},
      {K::INTERSTITIAL_START_TOTAL_SECTION_NUMBER, "-1", int64_t{0}, "\"-1\" is below 0"},
      {K::INTERSTITIAL_CHECK_AFTER_BOSS, "5", int64_t{1}, "\"5\" is above 1"},
      {K::ENEMY_HP_SUBTRACT_MODIFIER, "-2", int64_t{0}, "\"-2\" is below 0"},
      {K::ENEMY_HP_SUBTRACT_MODIFIER, R"("9223372036854775807")", int64_t{INT32_MAX}, "is above 2147483647"},
      // Velocities, distances, times: finite and not negative; time scales slow, never stop.
      {K::ENEMY_WEAPON_MAX_VELOCITY, R"("NaN")", 20.0, "\"NaN\" is not a finite number; the default \"20\""},
      {K::ENEMY_WEAPON_MAX_VELOCITY, R"("-inf")", 20.0, "\"-inf\" is not a finite number"},
      {K::ENEMY_WEAPON_MIN_VELOCITY, "-1", 0.0, "\"-1\" is below 0"},
      {K::ENEMY_WEAPON_MAX_VELOCITY, "1e300", 1000.0, "\"1e+300\" is above 1000"},
      {K::ENEMY_WEAPON_MAX_VELOCITY, "35.5", 35.5, nullptr},
      {K::CATCH_CONTROL_SLOW_LV2_CONDITION_DISTANCE, "-0.5", 0.0, "\"-0.5\" is below 0"},
      {K::CATCH_CONTROL_SLOW_LV0_CONDITION_TIME, R"("soon")", 0.0, "\"soon\" is not a finite number"},
      {K::CATCH_CONTROL_SLOW_LV1_TIME_SCALE, "0", 0.01, "\"0\" is below 0.01; 0.01 applies"},
      {K::CATCH_CONTROL_SLOW_LV1_TIME_SCALE, "2", 1.0, "\"2\" is above 1"},
      {K::CATCH_CONTROL_SLOW_LV0_TIME_SCALE, R"("abc")", 1.0, "\"abc\" is not a finite number"},
      {K::CATCH_CONTROL_SLOW_LV2_TIME_SCALE, "0.5", 0.5, nullptr},
      // Yes or no; an unreadable word keeps the default, not false.
      {K::PLAYER_DAMAGED_HP_EFFECT_VISIBLE, R"("lots")", true, "\"lots\" is not a yes or no; the default \"true\""},
      {K::HEADSHOT_TEXT_EFFECT_VISIBLE, R"("maybe")", false, "\"maybe\" is not a yes or no"},
      {K::HEADSHOT_TEXT_EFFECT_VISIBLE, R"("Yes")", true, nullptr},
      {K::PLAYER_DAMAGED_HP_EFFECT_VISIBLE, "0", false, nullptr},
      // Any text is a text.
      {K::STAGE_MESH_FOOTER, R"("b")", std::string("b"), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + ": " + c.json);
    Platform::Log::Capture log;
    StartWithServerValues("{\"" + std::string(c.key) + "\": " + c.json + "}");
    EXPECT_TRUE(Reads(c.key, c.expected));
    EXPECT_TRUE(Reads(c.key, c.expected));  // the check was made once, at activation
    EXPECT_EQ(WarningsNaming(log, c.key), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_TRUE(log.Contains(Level::Warning, c.warned));
    }
    EXPECT_EQ(log.Count(Level::Warning), c.warned ? 1u : 0u);
  }
}

// The values an earlier run activated are what an offline start reads: they are checked too.
TEST_F(RemoteConfigControllerTest, ValuesKeptFromAnEarlierRunAreCheckedAtTheStart) {
  StartWithServerValues(R"({"PLAYER_DEFAULT_HP": "0", "ENEMY_HP_SUBTRACT_MODIFIER": 4})");
  Platform::Network::SetReachabilityOverride(Platform::Network::Reachability::NotReachable);
  Platform::Log::Capture log;
  Restart();
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong(RemoteConfigKey::PLAYER_DEFAULT_HP), 1);
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong(RemoteConfigKey::ENEMY_HP_SUBTRACT_MODIFIER), 4);
  EXPECT_EQ(WarningsNaming(log, RemoteConfigKey::PLAYER_DEFAULT_HP), 1u);

  // A later activation replaces the verdict along with the values.
  Platform::Network::SetReachabilityOverride(std::nullopt);
  StartWithServerValues(R"({"PLAYER_DEFAULT_HP": 8})");
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong(RemoteConfigKey::PLAYER_DEFAULT_HP), 8);
}

// A server may carry keys of other versions of the game: they change nothing, and one debug line
// names them all.
TEST_F(RemoteConfigControllerTest, UnknownKeysAreIgnoredWithOneLine) {
  Platform::Log::Capture log;
  StartWithServerValues(R"({"OLD_KEY_1": "x", "OLD_KEY_2": [1], "OLD_KEY_3": true, "PLAYER_DEFAULT_HP": 5})");
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong(RemoteConfigKey::PLAYER_DEFAULT_HP), 5);
  EXPECT_EQ(log.Count(Level::Error), 0u);
  EXPECT_EQ(log.Count(Level::Warning), 1u);  // the fetch names the list it skips: OLD_KEY_2
  std::vector<std::string> lines;
  for (const auto& entry : log.Entries())
    if (entry.text.find("OLD_KEY_1") != std::string::npos) lines.push_back(entry.text);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(std::string(Platform::RemoteConfigLocalService::SERVER_VALUES_FILE_NAME)), std::string::npos);
  EXPECT_NE(lines[0].find("2 activated key(s)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("OLD_KEY_3"), std::string::npos) << lines[0];
}

TEST_F(RemoteConfigControllerTest, ARangeThatDoesNotFitItsKeyIsLeftOutWithAnError) {
  using Vorn::Extensions::FirebaseWrapper_8_4::RemoteConfigRange;
  const Platform::RemoteConfigDefaults defaults = {{"N", int64_t{3}}, {"R", 0.5}, {"B", true}, {"S", std::string("s")}};
  const struct {
    RemoteConfigRange range;
    const char* why;
  } cases[] = {
      {{"N", 1.0, 5.0}, "not of the default's type"},
      {{"R", 2.0, 1.0}, "above its upper end"},
      {{"B", int64_t{0}, int64_t{1}}, "only integer and real keys"},
      {{"MISSING", int64_t{0}, int64_t{1}}, "no default"},
  };
  CreateController();
  for (const auto& c : cases) {
    Platform::Log::Capture log;
    FirebaseController::SetRemoteConfigDefaultValues(defaults, {c.range});
    EXPECT_EQ(log.Count(Level::Error), 1u) << c.range.Key;
    EXPECT_TRUE(log.Contains(Level::Error, "\"" + c.range.Key + "\"")) << c.range.Key;
    EXPECT_TRUE(log.Contains(Level::Error, c.why)) << c.range.Key;
  }
}

}  // namespace
