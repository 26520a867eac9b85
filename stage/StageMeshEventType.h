#pragma once
// The kinds of stage event: what hit what.
#include <cstdint>

namespace Project {

enum class StageMeshEventType : int32_t {
  HitWeaponToEnemy = 0,
  HitWeaponToHostage = 1,
  HitWeaponToObstacle = 2,
  HitWeaponToWeapon = 3,
  HitObstacleToEnemy = 4,
  HitObstacleToHostage = 5,
};

}  // namespace Project
