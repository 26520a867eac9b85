#pragma once
#include <cstdint>

namespace Project {

// The hand and catch points of a body, as markers and the HUD name them.
enum class CharacterPart : int32_t { LeftHand = 0, RightHand = 1, LeftCatch = 2, RightCatch = 3 };

}  // namespace Project
