/*
 * Holds one compile-time constant per key, under the same name as in RemoteConfigKey, so the
 * default table can pair the two by name. The type chosen here is the type that gets boxed.
 */
#pragma once
// The built-in value of every remote-configuration key: what the game uses until, or unless, a
// server value is activated.
#include <cstdint>
#include <string_view>

namespace Project {

struct RemoteConfigDefaultValue {
  static constexpr int64_t PLAYER_DEFAULT_HP = 3;
  static constexpr double ENEMY_WEAPON_MIN_VELOCITY = 0.0;
  static constexpr double ENEMY_WEAPON_MAX_VELOCITY = 20.0;
  static constexpr double CATCH_CONTROL_SLOW_LV0_CONDITION_TIME = 0.0;
  static constexpr double CATCH_CONTROL_SLOW_LV0_TIME_SCALE = 1.0;
  // The scales fall as the level rises, 1.0, 0.4, 0.15, and the distance shrinks from 4.0 to 1.0.
  static constexpr double CATCH_CONTROL_SLOW_LV1_CONDITION_DISTANCE = 4.0;
  static constexpr double CATCH_CONTROL_SLOW_LV1_TIME_SCALE = 0.4;
  static constexpr double CATCH_CONTROL_SLOW_LV2_CONDITION_DISTANCE = 1.0;
  static constexpr double CATCH_CONTROL_SLOW_LV2_TIME_SCALE = 0.15;
  static constexpr int64_t INTERSTITIAL_START_TOTAL_SECTION_NUMBER = 3;
  static constexpr int64_t INTERSTITIAL_TOTAL_SECTION_NUMBER_INTERVAL = 1;
  // A switch held as an integer, so it has a range entry, unlike the bool keys below.
  static constexpr int64_t INTERSTITIAL_CHECK_AFTER_BOSS = 1;
  static constexpr int64_t ENEMY_HP_SUBTRACT_MODIFIER = 1;
  static constexpr bool PLAYER_DAMAGED_HP_EFFECT_VISIBLE = true;
  static constexpr bool HEADSHOT_TEXT_EFFECT_VISIBLE = false;
  static constexpr std::string_view STAGE_MESH_FOOTER = "";
};

}  // namespace Project
