#pragma once
// What the one tracked finger is doing this frame, as every drag gesture in battle reads it.
#include <cstdint>

namespace Vorn {

enum class TouchState : int32_t {
  None = 0,  // no finger in contact
  Down = 1,  // touched down this frame
  Hold = 2,  // in contact, moved or stationary
  Up = 3,    // left the screen (or was cancelled) this frame
};

}  // namespace Vorn
