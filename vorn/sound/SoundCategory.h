#pragma once
#include <cstdint>

namespace Vorn {

// The kind of a clip, and the index of its path format in the sound manager.
enum class SoundCategory : int32_t {
  Se = 0,   // sound effects
  Bgm = 1,  // background music
};

}  // namespace Vorn
