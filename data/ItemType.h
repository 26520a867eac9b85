#pragma once
#include <cstdint>

namespace Project {

// Kind of an item in the catalogues, the shop and the present box. The values are stored in the
// master tables and in the save file, so they never change.
enum class ItemType : int32_t { Unused = 0, Hand = 1, Bracelet = 2, Arrow = 3 };

}  // namespace Project
