#pragma once
// The first-person right hands, one look each, in the order of the hand table (id 1 first).
//
// A hand is seen from the player's eyes: the forearm runs along +z from the elbow (the origin of
// "RightForeArm") to the wrist at WRIST_Z, the hand continues forward with its palm turned in (-x),
// the thumb on top (+y) and the fingers curled a little, ready to grip. The tree:
//   RightForeArm/RightHand/{Thumb1/Thumb2, Index1/Index2, Middle1/Middle2, Ring1/Ring2, Little1/Little2}
//   RightForeArm/RightHand/weapon_001 (empty, in the palm: a caught weapon is held there)
// Near the wrist every forearm stays inside WRIST_FIT_RADIUS, so any bracelet fits over it.
#include <vector>

#include "tools/model-builder/PartTree.h"

namespace ModelBuilder::Hands {

constexpr float WRIST_Z = 0.28f;
// Where a bracelet sits along the forearm, and the radius the forearm keeps there.
constexpr float BRACELET_Z = 0.235f;
constexpr float WRIST_FIT_RADIUS = 0.041f;

// hand_001 .. hand_012.
const std::vector<PartTree (*)()>& All();

}  // namespace ModelBuilder::Hands
