/*
 * Casts the dragged marker's ray once per call and sorts what it meets into weapons kept, with a
 * counter marker shown for each, and weapons discarded. A filter on layer, thrower and flight
 * state decides which hits count. Stopping a weapon takes it out of the flying states, so no
 * separate record of caught weapons is needed. The hit buffer belongs to the caller and gets its
 * used entries back blank.
 */
#include "battle/CatchStep.h"

#include "data/IngameRule.h"
#include "meta/IngameView.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "presentation/EffectId.h"
#include "presentation/SoundManager.h"
#include "presentation/VibrationManager.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "util/LayerId.h"
#include "vorn/effects/EffectManager.h"
#include "weapons/FirstPersonHand.h"
#include "weapons/WeaponBase.h"

namespace Project {

namespace {

using Vorn::Extensions::Vibrations::Vibration;

constexpr float CATCH_EFFECT_DURATION = 0.5f;

// An enemy's (or the boss's) weapon still in the air, or nothing.
WeaponBase* CatchableWeapon(const Platform::Node* node) {
  if (!node || node->Layer() != LayerId::WEAPON) return nullptr;
  WeaponBase* weapon = IngameRule::TryGetComponentFromChildren<WeaponBase>(node, LayerId::WEAPON);
  if (!weapon) return nullptr;
  const Character* thrower = weapon->GetCharacter();
  // The thrower's layer settles whose weapon it is, so one whose thrower is gone or is not on the
  // enemy layer is refused even in mid-flight.
  if (!thrower || thrower->GetNode()->Layer() != LayerId::ENEMY) return nullptr;
  const auto state = weapon->ShootState();
  const bool flying =
      state == WeaponBase::ShootStateType::ShotFromPlayer || state == WeaponBase::ShootStateType::ShotFromEnemy;
  return flying ? weapon : nullptr;
}

}  // namespace

CatchCount CatchWeaponsOnMarker(IngameView& view, FirstPersonHand* hand, Platform::Node* effectParent,
                                std::span<Platform::RaycastHit> hits, int keepRoom, bool isBossBattle) {
  CatchCount count;
  if (hits.empty()) return count;
  const int hitCount = view.Markers().RaycastNonAllocFromCatchMarker(hits);
  for (int i = 0; i < hitCount; ++i) {
    WeaponBase* weapon = CatchableWeapon(hits[static_cast<size_t>(i)].GetNode());
    if (!weapon) continue;
    // Stopped, it fails the test above on every later frame: a weapon is caught once.
    weapon->CancelShoot(false, false, false);
    ++count.caught;
    Character* thrower = weapon->GetCharacter();
    Enemy* enemy = thrower->GetNode()->GetComponent<Enemy>();
    // With keepRoom 2 and three catchable weapons, kept goes 0, 1, 2 and the third fails 2 < 2,
    // giving caught 3 and kept 2. A room of zero or less keeps nothing.
    if (count.kept < keepRoom) {
      ++count.kept;
      if (enemy) enemy->DetachShootWeapon(weapon);
      if (hand) {
        hand->PlayGripAnimation(weapon);
        PlayCatchEffectAt(hand->GetNode()->Position(), effectParent);
      }
      // Outside the hand test on purpose: the markers follow the kept count even when there is no
      // hand to grip the weapon.
      view.Markers().AddAndShowCounterMarker(isBossBattle);
    } else if (enemy) {
      enemy->DestroyShootWeapon(weapon);
    } else {
      // A thrower on the enemy layer may carry no Enemy component; its weapon is then removed
      // directly.
      Platform::Destroy(weapon->GetNode());
    }
    VibrationManager::Instance().Vibrate(Vibration::Type::Short);
    SoundManager::Instance().PlaySe(SoundId::Catch);
  }
  // Nothing read here is kept: the next frame casts afresh.
  for (int i = 0; i < hitCount; ++i) hits[static_cast<size_t>(i)] = {};
  return count;
}

void PlayCatchEffectAt(const glm::vec3& worldPosition, Platform::Node* parent) {
  if (Vorn::EffectManager* effects = Vorn::EffectManager::Instance())
    effects->PlayPool(EffectId::CATCH, parent, worldPosition, CATCH_EFFECT_DURATION);
}

}  // namespace Project
