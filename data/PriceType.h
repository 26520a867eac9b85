#pragma once
#include <cstdint>

namespace Project {

// How a special shop offer is paid: in coins, or by watching a number of rewarded videos.
enum class PriceType : int32_t { Money = 0, Video = 1 };

}  // namespace Project
