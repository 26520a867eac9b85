#pragma once
#include <cstdint>

namespace Project {

// Who throws a weapon, which decides the colliders it flies with.
enum class WeaponUsage : int32_t { EnemyAttack = 0, PlayerAttack = 1, BossAttack = 2 };

}  // namespace Project
