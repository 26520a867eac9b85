#pragma once
// Where the frames of routines live. A routine's frame is made every time one starts (a fade, a
// marker's pop, a catch's effect), which made a battle frame with a catch or a hit allocate for
// every routine it began. Frames come instead from free lists of 64-byte size classes that keep
// every frame given back, so once a stage's routines have each run once, starting one takes
// nothing from the heap. Frames above 4 KiB, and every frame in sanitizer builds (so use after
// free is still caught), go to the heap.
#include <cstddef>

namespace Platform::RoutineFrames {

void* Allocate(std::size_t size);
void Free(void* frame, std::size_t size) noexcept;

}  // namespace Platform::RoutineFrames
