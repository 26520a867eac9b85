#pragma once
#include <cstdint>

namespace Project {

// One section of a stage; coin is what clearing that section pays.
struct StageData {
  int32_t stage_id = 0;
  int32_t section_id = 0;
  int32_t coin = 0;
};

}  // namespace Project
