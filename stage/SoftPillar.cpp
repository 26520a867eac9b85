/*
 * Funnels trigger and collision contacts into one check that smashes the pillar once and reports
 * it to the stored callback. The callback is optional, and a direct call to Crash raises no event.
 */
#include "stage/SoftPillar.h"

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/physics/Collision.h"
#include "util/LayerId.h"
#include "weapons/WeaponBase.h"

namespace Project {

void SoftPillar::SetStageEventCallback(StageMeshEventCallback callback) {
  _onStageMeshEventCallback = std::move(callback);
}

void SoftPillar::UnsetStageEventCallback() { _onStageMeshEventCallback = nullptr; }

void SoftPillar::OnTriggerEnter(Platform::Collider* other) { OnMeet(other ? other->GetNode() : nullptr); }

void SoftPillar::OnCollisionEnter(const Platform::Collision& collision) { OnMeet(collision.GetNode()); }

void SoftPillar::OnMeet(const Platform::Node* other) {
  if (IsAlreadyHit || !other || other->Layer() != LayerId::WEAPON) return;
  WeaponBase* weapon = IngameRule::TryGetComponentFromChildren<WeaponBase>(other, LayerId::WEAPON);
  // An enemy's weapon (or one stopped in a hand) passes through.
  if (weapon && !weapon->IsShotFromPlayer()) return;
  const Platform::Ref<WeaponBase> weaponRef(weapon);
  Crash();
  // A contact on the weapon layer with no WeaponBase behind it still smashes the pillar, but
  // raises no event.
  if (weapon && _onStageMeshEventCallback)
    _onStageMeshEventCallback(StageMeshEvent_OnHitWeaponToObstacle(weaponRef, this));
}

void SoftPillar::Crash() {
  if (IsAlreadyHit) return;
  // Set before the effect and the deactivation, so a contact raised by either finds the pillar
  // already hit.
  IsAlreadyHit = true;
  PlaySoftDestroyEffect(GetNode());
  GetNode()->SetActive(false);
}

}  // namespace Project
