#include "weapons/ExplosionWeapon.h"

#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "weapons/Explosion.h"

namespace Project {

void ExplosionWeapon::ReadFields(Platform::FieldReader& fields) {
  WeaponBase::ReadFields(fields);
  fields.Read("_explosionRadius", _explosionRadius, Platform::AtLeast(0.0f));
}

void ExplosionWeapon::Initialize(int weaponId, Character* character) {
  WeaponBase::Initialize(weaponId, character);
  InitializeCommon(WITH_TRAIL);
  AttachContactListener(_catchCollider.Get());
  AttachContactListener(_shootCollider.Get());
}

void ExplosionWeapon::Shoot(WeaponUsage usage, const glm::vec3& velocity, float lifeTime, float durationToPlayer,
                            float distanceToPlayer, StageMeshEventCallback onStageMeshEventCallback) {
  const bool reports = static_cast<bool>(onStageMeshEventCallback);
  BeginShoot(usage, velocity, lifeTime, durationToPlayer, distanceToPlayer, std::move(onStageMeshEventCallback));
  // The same colliders as a straight weapon: the generous catch collider would report a player's hit
  // well before the weapon arrives, and twice with the shoot collider; and without a body of its own
  // the weapon would never hear a static obstacle.
  const bool fromPlayer = usage == WeaponUsage::PlayerAttack;
  SetColliderEnabled(_catchCollider.Get(), !fromPlayer);
  SetColliderEnabled(_shootCollider.Get(), fromPlayer);
  if (fromPlayer && reports) AddShootBody();
}

void ExplosionWeapon::CancelShoot(bool requestDestroyImmediate, bool stopLifeTimeCount, bool playItemEffect) {
  SetLifeTimeOnCancel(requestDestroyImmediate, stopLifeTimeCount);
  if (playItemEffect) {
    Platform::Node* node = GetNode();
    Explosion::Create(node->Parent(), node->Position(), _explosionRadius, 0.0f, EventConsumer());
    HideMesh();
  }
  _shootState = ShootStateType::Stopped;
}

void ExplosionWeapon::BlowOff(const glm::vec3& force) { BlowOffCommon(force); }
void ExplosionWeapon::SetTimeScale(float timeScale) { SetTimeScaleCommon(timeScale); }
void ExplosionWeapon::ShowMesh() { SetMeshesEnabled(true); }
void ExplosionWeapon::HideMesh() { SetMeshesEnabled(false); }
void ExplosionWeapon::Update() { UpdateFlight(BLOW_OFF_MOVES); }

}  // namespace Project
