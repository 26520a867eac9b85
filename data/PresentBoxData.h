#pragma once
#include <cstdint>

namespace Project {

// One present-box level: point is how many points fill this box, type the ItemType of what it
// gives (any other value: nothing).
struct PresentBoxData {
  int32_t level = 0;
  int32_t point = 0;
  int32_t type = 0;
};

}  // namespace Project
