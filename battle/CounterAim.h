#pragma once
// The counter aim both battles share: each shown counter marker that has a weapon in the hand is
// swept against the section's enemies (outlining the one it would hit), and the throw ray of a
// marker goes from the player towards what it aimed at on the last frame the finger was down.
#include <glm/vec3.hpp>
#include <span>

#include "platform/core/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace Project {

class FirstPersonHand;
class IBattleStage;
class IngameView;

// Clears every flag, removes the section's outlines and fills flags[i] and hits[i] for the markers
// that aim; flags and hits are the caller's buffers of the same length, made once.
void AimCounterMarkers(IngameView& view, const FirstPersonHand* hand, IBattleStage& stage, int sectionId,
                       std::span<bool> flags, std::span<Platform::RaycastHit> hits);

// From from towards aimPoint when the marker aimed at an enemy, else towards a point a little way
// along the marker's camera ray; the direction normalised.
Platform::Ray CounterThrowRay(const glm::vec3& from, bool aimsAtEnemy, const glm::vec3& aimPoint,
                              const Platform::Ray& markerRay);

}  // namespace Project
