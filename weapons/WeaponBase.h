#pragma once
// A weapon in flight, in a hand or stuck in a target. It moves itself by its own velocity and its own
// time scale (slow motion is per weapon), and reports what it touches through the stage-event
// consumer it was handed when it was shot. Who threw it and what a hit means is the receiver's call.
//
// Three kinds derive from it: LinearShootWeapon (blades, throwables, arrows), ExplosionWeapon (the
// dynamite and the bomb) and Bow (the bow an archer or the boss holds, thrown only at a boss's end).
#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Collider.h"
#include "stage/StageMeshEvent.h"
#include "weapons/WeaponUsage.h"

namespace Project {

class Character;

class WeaponBase : public Platform::Component {
 public:
  enum class ShootStateType : int32_t { Stopped = 0, ShotFromPlayer = 1, ShotFromEnemy = 2, BlowOff = 3 };

  void ReadFields(Platform::FieldReader& fields) override;

  // Stores who it is and reads the slow-motion tuning from the remote values.
  virtual void Initialize(int weaponId, Character* character);
  virtual void Shoot(WeaponUsage usage, const glm::vec3& velocity, float lifeTime, float durationToPlayer,
                     float distanceToPlayer, StageMeshEventCallback onStageMeshEventCallback) = 0;
  virtual void CancelShoot(bool requestDestroyImmediate, bool stopLifeTimeCount, bool playItemEffect) = 0;
  virtual void BlowOff(const glm::vec3& force) = 0;
  virtual void SetTimeScale(float timeScale) = 0;
  virtual void ShowMesh() = 0;
  virtual void HideMesh() = 0;

  void SetDurationToPlayer(float durationToPlayer, float distanceToPlayer);
  // Counts the time to the player down and raises the slow-motion level at its thresholds.
  void UpdateTimeLeftToPlayer(float localDeltaTime);

  // Authored.
  Platform::Collider* CatchCollider() const { return _catchCollider.Get(); }
  Platform::Collider* ShootCollider() const { return _shootCollider.Get(); }
  Platform::Collider* BlowOffCollider() const { return _blowOffCollider.Get(); }
  float CatchScale() const { return _catchScale; }
  int Damage() const { return _damage; }
  bool IsPenetration() const { return _isPenetration; }

  // Run time.
  const Platform::Bounds& ShootColliderBounds() const { return _shootColliderBounds; }
  ShootStateType ShootState() const { return _shootState; }
  int InstanceId() const { return _instanceId; }
  int GetWeaponId() const { return _weaponId; }
  Character* GetCharacter() const;
  float DurationToPlayer() const { return _durationToPlayer; }
  float TimeLeftToPlayer() const { return _timeLeftToPlayer; }
  int SlowLevel() const { return _slowLevel; }
  bool IsShotFromPlayer() const { return _shootState == ShootStateType::ShotFromPlayer; }

 protected:
  Platform::Ref<Platform::Collider> _catchCollider;
  Platform::Ref<Platform::Collider> _shootCollider;
  Platform::Ref<Platform::Collider> _blowOffCollider;
  float _catchScale = 0.0f;
  int _damage = 1;
  bool _isPenetration = false;

  Platform::Bounds _shootColliderBounds;
  ShootStateType _shootState = ShootStateType::Stopped;
  int _instanceId = 0;
  int _weaponId = 0;
  Platform::Ref<Character> _character;
  float _durationToPlayer = 0.0f;
  float _timeLeftToPlayer = 0.0f;
  float _distanceToPlayer = 0.0f;

  int _slowLevel = -1;
  float _slowLv0ConditionTime = 0.0f;
  float _slowLv0TimeScale = 1.0f;
  float _slowLv1ConditionDistance = 4.0f;
  float _slowLv1TimeScale = 0.4f;
  float _slowLv2ConditionDistance = 1.0f;
  float _slowLv2TimeScale = 0.15f;
};

}  // namespace Project
