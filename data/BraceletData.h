#pragma once
#include <cstdint>

namespace Project {

// One bracelet of the catalogue. rare holds a Rarity value (0 common, 1 rare).
struct BraceletData {
  int32_t id = 0;
  int32_t rare = 0;
};

}  // namespace Project
