#pragma once
// The catch both battles share: every enemy weapon on the dragged catch marker's short ray is
// stopped where it is. The hand takes it while it has room; a weapon beyond that is caught all the
// same (it no longer flies at the player) but thrown away. What "room" means is each battle's own:
// the turn counts the catches since its catch phase began, the real-time battle the weapons held.
#include <glm/vec3.hpp>
#include <span>

#include "platform/physics/RaycastHit.h"

namespace Platform {
class Node;
}

namespace Project {

class FirstPersonHand;
class IngameView;

struct CatchCount {
  int caught = 0;  // weapons stopped this call
  int kept = 0;    // ... of which the hand took
};

// hits: the caller's buffer, made once; keepRoom: how many more weapons the hand may take now;
// effectParent: the node the catch effect plays under.
CatchCount CatchWeaponsOnMarker(IngameView& view, FirstPersonHand* hand, Platform::Node* effectParent,
                                std::span<Platform::RaycastHit> hits, int keepRoom, bool isBossBattle);

// The pooled catch flash at the hand, for half a second.
void PlayCatchEffectAt(const glm::vec3& worldPosition, Platform::Node* parent);

}  // namespace Project
