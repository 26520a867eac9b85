#pragma once
// The thrown weapons. Each reads by its silhouette from 10 to 20 units away, so the parts that make
// it what it is (an axe's bearded blade, an arrow's head and feathers) are drawn larger than life.
// Both have their middle at the origin, where they spin in flight.
#include "tools/model-builder/PartTree.h"

namespace ModelBuilder::Weapons {

// About 0.9 units tall: the handle along +y, the blade's edge facing +z and a spike behind.
PartTree Axe();
// About 1.1 units long along +z, the head forward: shaft, head and three feathers.
PartTree Arrow();

}  // namespace ModelBuilder::Weapons
