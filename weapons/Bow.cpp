/*
 * Fills in the weapon interface for a bow, mostly by handing over to the shared steps of
 * WeaponBase. What it decides itself is which colliders are live: Initialize switches all three
 * off, and Shoot brings back just the catch collider.
 */
#include "weapons/Bow.h"

#include "platform/core/Node.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/templates/FieldReader.h"
#include "util/LayerId.h"

namespace Project {

namespace {

// Collider nodes of the bow are its own; the root carries the bow itself and stays on.
void SetColliderNodeActive(Platform::Node* root, Platform::Collider* collider, bool active) {
  if (!collider) return;
  // Deactivating the root node would take the meshes down with the collider, so there the
  // component alone is switched.
  if (collider->GetNode() == root)
    collider->SetEnabled(active);
  else
    collider->GetNode()->SetActive(active);
}

}  // namespace

void Bow::ReadFields(Platform::FieldReader& fields) { WeaponBase::ReadFields(fields); }

void Bow::Initialize(int weaponId, Character* character) {
  WeaponBase::Initialize(weaponId, character);
  InitializeCommon(WITHOUT_TRAIL);
  for (Platform::Collider* collider : {_catchCollider.Get(), _shootCollider.Get(), _blowOffCollider.Get()})
    SetColliderNodeActive(GetNode(), collider, false);
}

void Bow::Shoot(WeaponUsage usage, const glm::vec3& velocity, float lifeTime, float durationToPlayer,
                float distanceToPlayer, StageMeshEventCallback onStageMeshEventCallback) {
  BeginShoot(usage, velocity, lifeTime, durationToPlayer, distanceToPlayer, std::move(onStageMeshEventCallback));
  SetColliderNodeActive(GetNode(), _catchCollider.Get(), true);
  SetColliderNodeActive(GetNode(), _shootCollider.Get(), false);
  SetColliderNodeActive(GetNode(), _blowOffCollider.Get(), false);
  // It was held in a hand on the figure's layer; a bow in flight is caught like any weapon.
  GetNode()->SetLayer(LayerId::WEAPON);
  // The catch collider may sit on a child node, which needs the weapon layer in its own right.
  if (_catchCollider) _catchCollider->GetNode()->SetLayer(LayerId::WEAPON);
  SetTrailPlaying(true);
}

void Bow::CancelShoot(bool requestDestroyImmediate, bool stopLifeTimeCount, bool playItemEffect) {
  (void)playItemEffect;
  // The item effect flag is ignored: a stopped bow loses its trail but its meshes are left as they
  // were.
  SetLifeTimeOnCancel(requestDestroyImmediate, stopLifeTimeCount);
  SetTrailPlaying(false);
  _shootState = ShootStateType::Stopped;
}

// A blow leaves the bow where it is, in step with the BLOW_OFF_STAYS that Update passes.
void Bow::BlowOff(const glm::vec3& force) { (void)force; }
void Bow::SetTimeScale(float timeScale) { SetTimeScaleCommon(timeScale); }
void Bow::ShowMesh() { SetMeshesEnabled(true); }
void Bow::HideMesh() { SetMeshesEnabled(false); }
void Bow::Update() { UpdateFlight(BLOW_OFF_STAYS); }

}  // namespace Project
