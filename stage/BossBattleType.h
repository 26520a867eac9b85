#pragma once
#include <cstdint>

namespace Project {

// How a boss fights: only rapid fire, or catches first and then rapid fire.
enum class BossBattleType : int32_t { RapidFire = 0, CatchAndRapidFire = 1 };

}  // namespace Project
