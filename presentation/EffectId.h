#pragma once
// The game's effects by template number: "Common/Effects/EF_{0:D3}/EF_{0:D3}" with the id in both
// places. Which are pooled and for how long is up to the callers (the in-game scene fills the pools).
namespace Project {

struct EffectId {
  static constexpr int HIT = 3;                 // player crash, enemy damage: Play
  static constexpr int CATCH = 4;               // catching a weapon: pool of 16, 0.5 s
  static constexpr int EXPLOSION = 5;           // explosions: Play
  static constexpr int DESTROY_SOFT_OBJ = 8;    // soft pillar crash, pole hit: pool of 16, 1 s
  static constexpr int ENEMY_DAMAGE = 11;       // enemy damage under the hit body part: pool of 16, 1 s
  static constexpr int HEADSHOT = 50;           // head shots: pool of 5, 0.5 s
  static constexpr int HOSTAGE_CRY = 51;        // hostage appearance: Play
  static constexpr int HOSTAGE_HAPPY = 52;      // hostage appearance: Play
  static constexpr int BOSS_DAMAGE_SPARK = 61;  // boss hits: pool of 4, 1 s
  static constexpr int PARACHUTE_DESTROY = 62;  // parachute folding: Play
  static constexpr int CAKE = 63;               // shipped, played by nothing
};

}  // namespace Project
