#pragma once
#include <cstdint>

namespace Project {

// Rarity column of the hand, bracelet and arrow catalogues. Rare items are only sold in the shop's
// special offers; present boxes and random unlocks only ever give common ones.
enum class Rarity : int32_t { Common = 0, Rare = 1 };

}  // namespace Project
