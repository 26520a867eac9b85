#pragma once
#include <cstdint>

namespace Project {

// One hand of the catalogue. rare holds a Rarity value (0 common, 1 rare).
struct HandData {
  int32_t id = 0;
  int32_t rare = 0;
};

}  // namespace Project
