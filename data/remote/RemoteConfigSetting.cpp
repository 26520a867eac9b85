/*
 * Builds the two constant tables that describe the remote configuration: what each key is worth by
 * default, and how far a server value of a numeric key may go. Entry and Range turn the shared key
 * constants into owned strings. Both tables are filled during static initialization, so code in
 * other source files that runs before main cannot count on them.
 */
#include "data/remote/RemoteConfigSetting.h"

#include <cstdint>
#include <limits>

#include "data/remote/RemoteConfigDefaultValue.h"
#include "data/remote/RemoteConfigKey.h"

namespace Project {
namespace {

using K = RemoteConfigKey;
using D = RemoteConfigDefaultValue;

// Takes the value already boxed, so the constant's own type, int64_t, double or bool, picks the
// kind of box at the call.
std::pair<std::string, Platform::RemoteConfigBoxedValue> Entry(std::string_view key,
                                                               Platform::RemoteConfigBoxedValue value) {
  return {std::string(key), std::move(value)};
}

// Both bounds must deduce to one type. The integer rows name int64_t because plain literals would
// be int: 1 and 99 would give a range of int, and 0 beside INT_RANGE_MAX would not compile.
template <class T>
Vorn::Extensions::FirebaseWrapper_8_4::RemoteConfigRange Range(std::string_view key, T min, T max) {
  return {std::string(key), min, max};
}

// The game takes counts as int.
constexpr int64_t INT_RANGE_MAX = std::numeric_limits<int32_t>::max();
// Speeds, distances and times beyond these are typing slips, and they are kept as float.
constexpr double MAX_VELOCITY = 1000.0;
// Wide against the defaults of 4.0 and 1.0, so it leaves ample room for tuning.
constexpr double MAX_DISTANCE = 1000.0;
constexpr double MAX_CONDITION_TIME = 60.0;
// Slow motion slows; a time scale of 0 would stop the weapon in the air for good.
constexpr double MIN_TIME_SCALE = 0.01;

}  // namespace

// The text default is copied into a std::string before boxing, since the constant is only a view.
const Platform::RemoteConfigDefaults RemoteConfigSetting::DEFAULT_KEY_VALUES = {
    Entry(K::PLAYER_DEFAULT_HP, D::PLAYER_DEFAULT_HP),
    Entry(K::ENEMY_WEAPON_MIN_VELOCITY, D::ENEMY_WEAPON_MIN_VELOCITY),
    Entry(K::ENEMY_WEAPON_MAX_VELOCITY, D::ENEMY_WEAPON_MAX_VELOCITY),
    Entry(K::CATCH_CONTROL_SLOW_LV0_CONDITION_TIME, D::CATCH_CONTROL_SLOW_LV0_CONDITION_TIME),
    Entry(K::CATCH_CONTROL_SLOW_LV0_TIME_SCALE, D::CATCH_CONTROL_SLOW_LV0_TIME_SCALE),
    Entry(K::CATCH_CONTROL_SLOW_LV1_CONDITION_DISTANCE, D::CATCH_CONTROL_SLOW_LV1_CONDITION_DISTANCE),
    Entry(K::CATCH_CONTROL_SLOW_LV1_TIME_SCALE, D::CATCH_CONTROL_SLOW_LV1_TIME_SCALE),
    Entry(K::CATCH_CONTROL_SLOW_LV2_CONDITION_DISTANCE, D::CATCH_CONTROL_SLOW_LV2_CONDITION_DISTANCE),
    Entry(K::CATCH_CONTROL_SLOW_LV2_TIME_SCALE, D::CATCH_CONTROL_SLOW_LV2_TIME_SCALE),
    Entry(K::INTERSTITIAL_START_TOTAL_SECTION_NUMBER, D::INTERSTITIAL_START_TOTAL_SECTION_NUMBER),
    Entry(K::INTERSTITIAL_TOTAL_SECTION_NUMBER_INTERVAL, D::INTERSTITIAL_TOTAL_SECTION_NUMBER_INTERVAL),
    Entry(K::INTERSTITIAL_CHECK_AFTER_BOSS, D::INTERSTITIAL_CHECK_AFTER_BOSS),
    Entry(K::ENEMY_HP_SUBTRACT_MODIFIER, D::ENEMY_HP_SUBTRACT_MODIFIER),
    Entry(K::PLAYER_DAMAGED_HP_EFFECT_VISIBLE, D::PLAYER_DAMAGED_HP_EFFECT_VISIBLE),
    Entry(K::HEADSHOT_TEXT_EFFECT_VISIBLE, D::HEADSHOT_TEXT_EFFECT_VISIBLE),
    Entry(K::STAGE_MESH_FOOTER, std::string(D::STAGE_MESH_FOOTER)),
};

// Covers the 13 numeric keys, and each default lies inside its own range. The lower bounds matter
// most: hit points start at 1, and the interval starts at 1 because a modulo by 0 is undefined.
const Vorn::Extensions::FirebaseWrapper_8_4::RemoteConfigRanges RemoteConfigSetting::VALUE_RANGES = {
    Range<int64_t>(K::PLAYER_DEFAULT_HP, 1, 99),
    Range(K::ENEMY_WEAPON_MIN_VELOCITY, 0.0, MAX_VELOCITY),
    Range(K::ENEMY_WEAPON_MAX_VELOCITY, 0.0, MAX_VELOCITY),
    Range(K::CATCH_CONTROL_SLOW_LV0_CONDITION_TIME, 0.0, MAX_CONDITION_TIME),
    Range(K::CATCH_CONTROL_SLOW_LV0_TIME_SCALE, MIN_TIME_SCALE, 1.0),
    Range(K::CATCH_CONTROL_SLOW_LV1_CONDITION_DISTANCE, 0.0, MAX_DISTANCE),
    Range(K::CATCH_CONTROL_SLOW_LV1_TIME_SCALE, MIN_TIME_SCALE, 1.0),
    Range(K::CATCH_CONTROL_SLOW_LV2_CONDITION_DISTANCE, 0.0, MAX_DISTANCE),
    Range(K::CATCH_CONTROL_SLOW_LV2_TIME_SCALE, MIN_TIME_SCALE, 1.0),
    Range<int64_t>(K::INTERSTITIAL_START_TOTAL_SECTION_NUMBER, 0, INT_RANGE_MAX),
    // The policy takes the section count modulo the interval.
    Range<int64_t>(K::INTERSTITIAL_TOTAL_SECTION_NUMBER_INTERVAL, 1, INT_RANGE_MAX),
    // Read as a switch: 0 or not 0.
    Range<int64_t>(K::INTERSTITIAL_CHECK_AFTER_BOSS, 0, 1),
    Range<int64_t>(K::ENEMY_HP_SUBTRACT_MODIFIER, 0, INT_RANGE_MAX),
};

}  // namespace Project
