#pragma once
// How each kind of obstacle answers what meets it. The kinds declare their answer (ObstacleBase's
// virtuals), and the battle and the weapons act on it without asking which kind they met.
#include "data/IngameRule.h"

namespace Project {

// A player's weapon has landed on the obstacle: how the weapon stops (its CancelShoot arguments) and
// what else the battle does.
struct WeaponLanding {
  bool requestDestroyImmediate = false;
  bool playItemEffect = true;
  // The obstacle topples onto whoever stands below: the battle's wait for the throw grows.
  bool waitForFall = false;
  // The weapon rides on with the obstacle (re-parented to it, keeping its world placement).
  bool carryWeapon = false;
};

// The table of landings, one row per case.
namespace WeaponLandings {
// No obstacle, a hard pillar with bodies of its own, and any kind without a rule.
inline constexpr WeaponLanding PLAIN{};
inline constexpr WeaponLanding PEDESTAL_HELD_UP{.waitForFall = true};
inline constexpr WeaponLanding PEDESTAL_SUPPORT_CUT{.requestDestroyImmediate = true, .waitForFall = true};
inline constexpr WeaponLanding SOFT_PILLAR{.requestDestroyImmediate = true, .waitForFall = true};
inline constexpr WeaponLanding FIXED_HARD_PILLAR{.requestDestroyImmediate = true, .playItemEffect = false};
inline constexpr WeaponLanding PARACHUTE_BOX{.carryWeapon = true};
}  // namespace WeaponLandings

// The obstacle (falling, toppling or exploding) has met an enemy or a hostage.
struct ObstacleImpact {
  // What it does to an enemy: whatever falls on one beats him; a bomb hurts as hard as it is made.
  int damage = IngameRule::DAMAGE_INFINITY;
  // The short vibration and the obstacle-hit sound; an explosion has its own.
  bool playHitFeedback = true;
};

}  // namespace Project
