/*
 * Gives every lookup text a single spelling, shared by the default table and the range table. A
 * key needs its constant here, a value of the same name in RemoteConfigDefaultValue and an entry
 * in the default table; a numeric one also has an entry in the range table. Changing a text
 * changes which server value is found, even though the code still compiles.
 */
#pragma once
// The keys of the remote configuration. Each key's text is its constant's name.
#include <string_view>

namespace Project {

struct RemoteConfigKey {
  static constexpr std::string_view PLAYER_DEFAULT_HP = "PLAYER_DEFAULT_HP";
  static constexpr std::string_view ENEMY_WEAPON_MIN_VELOCITY = "ENEMY_WEAPON_MIN_VELOCITY";
  static constexpr std::string_view ENEMY_WEAPON_MAX_VELOCITY = "ENEMY_WEAPON_MAX_VELOCITY";
  // Level 0 is conditioned on a time, levels 1 and 2 on a distance, so their limits differ: 60
  // against 1000.
  static constexpr std::string_view CATCH_CONTROL_SLOW_LV0_CONDITION_TIME = "CATCH_CONTROL_SLOW_LV0_CONDITION_TIME";
  static constexpr std::string_view CATCH_CONTROL_SLOW_LV0_TIME_SCALE = "CATCH_CONTROL_SLOW_LV0_TIME_SCALE";
  static constexpr std::string_view CATCH_CONTROL_SLOW_LV1_CONDITION_DISTANCE =
      "CATCH_CONTROL_SLOW_LV1_CONDITION_DISTANCE";
  static constexpr std::string_view CATCH_CONTROL_SLOW_LV1_TIME_SCALE = "CATCH_CONTROL_SLOW_LV1_TIME_SCALE";
  static constexpr std::string_view CATCH_CONTROL_SLOW_LV2_CONDITION_DISTANCE =
      "CATCH_CONTROL_SLOW_LV2_CONDITION_DISTANCE";
  static constexpr std::string_view CATCH_CONTROL_SLOW_LV2_TIME_SCALE = "CATCH_CONTROL_SLOW_LV2_TIME_SCALE";
  static constexpr std::string_view INTERSTITIAL_START_TOTAL_SECTION_NUMBER = "INTERSTITIAL_START_TOTAL_SECTION_NUMBER";
  static constexpr std::string_view INTERSTITIAL_TOTAL_SECTION_NUMBER_INTERVAL =
      "INTERSTITIAL_TOTAL_SECTION_NUMBER_INTERVAL";
  static constexpr std::string_view INTERSTITIAL_CHECK_AFTER_BOSS = "INTERSTITIAL_CHECK_AFTER_BOSS";
  static constexpr std::string_view ENEMY_HP_SUBTRACT_MODIFIER = "ENEMY_HP_SUBTRACT_MODIFIER";
  static constexpr std::string_view PLAYER_DAMAGED_HP_EFFECT_VISIBLE = "PLAYER_DAMAGED_HP_EFFECT_VISIBLE";
  static constexpr std::string_view HEADSHOT_TEXT_EFFECT_VISIBLE = "HEADSHOT_TEXT_EFFECT_VISIBLE";
  // The one text key; like the two bool keys above it, it has no range.
  static constexpr std::string_view STAGE_MESH_FOOTER = "STAGE_MESH_FOOTER";
};

}  // namespace Project
