#pragma once
// The thrown weapons. Each reads by its silhouette from 10 to 20 units away, so the parts that make
// it what it is (an axe's bearded blade, an arrow's head and feathers) are drawn larger than life.
// Each has its origin where it spins in flight: the middle of a tumbling blade, the centre of a
// shuriken or a shield. Things that fly point first (arrows, the spear) point along +z; blades and
// handles run along +y with their edge towards +z and are thin in x, so they read side on.
#include "tools/model-builder/PartTree.h"

namespace ModelBuilder::Weapons {

// About 0.9 units tall: the handle along +y, the blade's edge facing +z and a spike behind.
PartTree Axe();
// The Wooden arrow: about 1.1 units long along +z, the head forward: shaft, head and three feathers.
PartTree Arrow();
// One of the arrow table's ten skins (1 Wooden .. 10 Thunder), each with its own shaft, head and
// fletching; the same length and part names as Arrow(). An unknown id builds the Wooden one.
PartTree ArrowSkin(int id);
// About 1.2 units tall along y, the grip at the origin, the limbs curving back to the string at -z.
PartTree Bow();

// One red stick about 0.4 long along y with its fuse and spark on top.
PartTree Dynamite();
// Three sticks bound together, one fuse twisted from their three.
PartTree Dynamites();
// A round black bomb 0.4 across with a cap, a fuse and a spark.
PartTree Bomb();

// About 1 unit along y: blade up, cross guard at the origin, grip and pommel below.
PartTree Sword();
// The pirate's cutlass: a broad blade curving towards +z and a golden hand guard.
PartTree Cutlass();
// About 2 units along +z, the leaf-shaped head forward.
PartTree Spear();

// A V of two flat arms in the y-z plane, thin in x, turning about its centre of mass.
PartTree Boomerang();
// A round shield 0.7 across facing +z, boss in the middle.
PartTree Shield();
// A flat four-pointed star 0.35 across in the x-z plane, spinning about y.
PartTree Shuriken();

}  // namespace ModelBuilder::Weapons
