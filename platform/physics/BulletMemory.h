#pragma once
// Where Bullet's memory comes from. Bullet makes and frees small blocks all through a battle: a
// collision algorithm and its child list for every pair of boxes that begin to overlap, manifolds,
// island arrays. Left to the heap that is a dozen allocations a frame. Instead every block Bullet asks
// for is taken from free lists of a few size classes, and a freed block goes back to its list, so
// once the lists hold what a stage needs (they are filled ahead when a world is made and when a stage
// joins it, and grow to the peak of play) a frame takes nothing from the heap. Large blocks (the pair cache's arrays,
// which only ever grow) go to the heap directly.
//
// Internal to platform/physics. Install() must run before Bullet allocates anything; the physics
// world's constructor calls it first.
#include <cstddef>

namespace Platform::BulletMemory {

// Routes Bullet's allocations through the pool (once per process) and fills it up.
void Install();
// Fills every size class back up to its reserve: when a world is made and after a stage's scenery
// joined it (whose blocks came out of the reserve), so that play finds the lists full.
void Reserve();

// Blocks Bullet had to take from the heap as it asked (a list ran dry, or a large block), not
// counting the reserves filled ahead; for tests.
long long HeapBlocks();

}  // namespace Platform::BulletMemory
