#pragma once
#include <cstdint>

namespace Project {

// The game's sound effects, by clip number ("Common/SE/SE{0:D3}").
enum class SoundId : int32_t {
  EnemyAttack = 1,    // an enemy throws its weapon
  PlayerCounter = 2,  // the player's counter throw starts
  EnemyHit = 3,       // an enemy or the boss is hit
  Explosion = 4,      // an explosion starts
  PlayerDamage = 5,   // the player takes damage
  BlowOff = 6,        // a boss weapon is shot down and blown away
  Tap = 7,            // interface taps
  CoinGet = 8,        // coins are gained
  HitObstacle = 9,    // a thrown weapon hits an obstacle
  RareGet = 10,       // an item is obtained in the shop
  Catch = 11,         // the player catches a weapon
};

}  // namespace Project
