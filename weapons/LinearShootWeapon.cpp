/*
 * Steers a straight-flying weapon by picking, for each throw, which of its three colliders is
 * live, and leaves movement, expiry and contact rules to the shared steps of WeaponBase.
 */
#include "weapons/LinearShootWeapon.h"

#include "platform/core/Node.h"
#include "platform/render/particles/ParticleSystem.h"

namespace Project {

void LinearShootWeapon::Initialize(int weaponId, Character* character) {
  WeaponBase::Initialize(weaponId, character);
  InitializeCommon(WITHOUT_TRAIL);
  // Must follow the base setup; a missing collider, or one sharing a node already listened to, is
  // skipped.
  AttachContactListener(_catchCollider.Get());
  AttachContactListener(_shootCollider.Get());
  AttachContactListener(_blowOffCollider.Get());
}

void LinearShootWeapon::Shoot(WeaponUsage usage, const glm::vec3& velocity, float lifeTime, float durationToPlayer,
                              float distanceToPlayer, StageMeshEventCallback onStageMeshEventCallback) {
  // Read before BeginShoot, because the callback is moved away there and testing it afterwards
  // would tell nothing.
  const bool reports = static_cast<bool>(onStageMeshEventCallback);
  BeginShoot(usage, velocity, lifeTime, durationToPlayer, distanceToPlayer, std::move(onStageMeshEventCallback));
  if (usage == WeaponUsage::PlayerAttack) {
    SetColliderEnabled(_catchCollider.Get(), false);
    SetColliderEnabled(_blowOffCollider.Get(), false);
    SetColliderEnabled(_shootCollider.Get(), true);
    if (reports) AddShootBody();
  } else {
    // A boss's weapon that can be shot down cannot be caught.
    const bool blowOffOnly = usage == WeaponUsage::BossAttack && _blowOffCollider;
    // A boss's throw without a blow-off collider stays catchable, like any enemy's.
    SetColliderEnabled(_catchCollider.Get(), !blowOffOnly);
    SetColliderEnabled(_shootCollider.Get(), false);
    SetColliderEnabled(_blowOffCollider.Get(), blowOffOnly);
  }
  SetTrailPlaying(true);
}

void LinearShootWeapon::CancelShoot(bool requestDestroyImmediate, bool stopLifeTimeCount, bool playItemEffect) {
  (void)playItemEffect;
  // With both flags false the countdown runs on, so a stopped weapon is still destroyed when its
  // lifetime ends.
  SetLifeTimeOnCancel(requestDestroyImmediate, stopLifeTimeCount);
  SetTrailPlaying(false);
  // Stopped ends movement and makes HandleContact ignore further touches, though the colliders
  // stay as they were.
  _shootState = ShootStateType::Stopped;
}

void LinearShootWeapon::BlowOff(const glm::vec3& force) { BlowOffCommon(force); }
void LinearShootWeapon::SetTimeScale(float timeScale) { SetTimeScaleCommon(timeScale); }
void LinearShootWeapon::ShowMesh() { SetMeshesEnabled(true); }
void LinearShootWeapon::HideMesh() { SetMeshesEnabled(false); }
void LinearShootWeapon::Update() { UpdateFlight(BLOW_OFF_MOVES); }

}  // namespace Project
