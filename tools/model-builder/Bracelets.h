#pragma once
// The bracelets, in the order of the bracelet table (id 1 first): each a ring about the z axis,
// centred on the origin of its root node "Bracelet", wide enough inside to slip over any hand's
// forearm at Hands::BRACELET_Z (Hands::WRIST_FIT_RADIUS).
#include <vector>

#include "tools/model-builder/PartTree.h"

namespace ModelBuilder::Bracelets {

constexpr float INNER_RADIUS = 0.043f;

// bracelet_001 .. bracelet_010.
const std::vector<PartTree (*)()>& All();

}  // namespace ModelBuilder::Bracelets
