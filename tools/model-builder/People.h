#pragma once
// The people of the stages: the player, one enemy look per weapon family, the bosses and the
// hostages. Each is articulated like a body (every limb a part turning about its joint) and carries
// the mounts the game holds weapons and markers on:
//   Hips/Spine/Head, Hips/Spine/{Right,Left}Arm/{Right,Left}ForeArm/{Right,Left}Hand,
//   .../RightHand/{RightWeaponMount,RightCatch,RightCatchMarker}, .../LeftHand/LeftWeaponMount,
//   Hips/Spine/{BackMount,ArrowHit}, Hips/{Right,Left}UpLeg/{Right,Left}Leg/{Right,Left}Foot.
// All stand about 1.8 units tall on their node's origin and face +z; a boss is the same body built
// broader with a cape, and its template draws him 2.2 times as large. Enemies wear warm colours and dark trousers, the
// player blue, and the hostages a pink shirt over white trousers that nobody else wears, so a hostage among enemies
// reads at a glance without the balloon.
#include <functional>
#include <string>
#include <vector>

#include "tools/model-builder/PartTree.h"

namespace ModelBuilder::People {

struct Figure {
  std::string name;  // the model's file name: Ingame/Models/<name>
  std::function<PartTree()> build;
};

const std::vector<Figure>& All();

}  // namespace ModelBuilder::People
