#pragma once
// Gives the heap's free pages back to the system. A stage is thousands of small blocks; when its
// scene goes, the allocator keeps the pages they lay on, so a process that once held a large stage
// would keep that stage's memory for good although nothing lives there any more. Called when a
// scene has been unloaded, the moment a stage's blocks have just come free; it costs a walk of the
// free lists (well under a millisecond), never a frame of play.
namespace Platform::HeapRelease {

// Whether any page went back (never where the allocator cannot give pages back).
bool ReleaseFreePages();

}  // namespace Platform::HeapRelease
