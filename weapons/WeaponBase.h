#pragma once
// A weapon in flight, in a hand or stuck in a target. It moves itself by its own velocity and its own
// time scale (slow motion is per weapon), and reports what it touches through the stage-event
// consumer it was handed when it was shot. Who threw it and what a hit means is the receiver's call.
//
// Three kinds derive from it: LinearShootWeapon (blades, throwables, arrows), ExplosionWeapon (the
// dynamite and the bomb) and Bow (the bow an archer or the boss holds, thrown only at a boss's end).
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Collider.h"
#include "stage/StageMeshEvent.h"
#include "weapons/WeaponUsage.h"

namespace Platform {
class MeshRenderer;
class ParticleSystem;
}  // namespace Platform

namespace Vorn {
class CollisionListener;
}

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

  // --- what the kind declares ---
  // Its hit on an enemy makes its own sound (an explosion), so the battle plays none.
  virtual bool SoundsItsOwnHit() const { return false; }
  // Arriving at the player ends the fight, whatever hit points are left (the boss's bow).
  virtual bool EndsThePlayerOnArrival() const { return false; }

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
  float LocalTimeScale() const { return _localTimeScale; }
  float LifeTime() const { return _lifeTime; }
  const glm::vec3& Velocity() const { return _velocity; }
  const glm::vec3& RotationVelocity() const { return _rotationVelocity; }
  bool HasStageMeshEventCallback() const { return static_cast<bool>(_onStageMeshEventCallback); }
  // The trail and every particle system under the weapon, as collected at initialisation.
  Platform::ParticleSystem* Particle() const;
  size_t ParticleCount() const { return _allParticles.size(); }

 protected:
  // Whether an obstacle-layer contact counts as a hit whatever the obstacle declares.
  virtual bool ReportsAnyObstacle() const { return false; }

  // What the three kinds share. Each kind decides which of these steps it takes.
  // The node and the colliders on the weapon layer, time scale 1, particles and renderers collected,
  // the trail switched on or off.
  static constexpr bool WITH_TRAIL = true;
  static constexpr bool WITHOUT_TRAIL = false;
  void InitializeCommon(bool trailActive);
  // Records a throw: duration and distance to the player, velocity, lifetime, consumer, the state by
  // usage and the scale animation that goes with it.
  void BeginShoot(WeaponUsage usage, const glm::vec3& velocity, float lifeTime, float durationToPlayer,
                  float distanceToPlayer, StageMeshEventCallback onStageMeshEventCallback);
  // The per-frame step: lifetime, slow motion, movement; blowOffMoves for the kinds that fly away.
  static constexpr bool BLOW_OFF_MOVES = true;
  static constexpr bool BLOW_OFF_STAYS = false;
  void UpdateFlight(bool blowOffMoves);
  void SetTimeScaleCommon(float timeScale);
  // What a cancel does to the lifetime: expire on the next update, or stop counting (stuck in a target).
  void SetLifeTimeOnCancel(bool requestDestroyImmediate, bool stopLifeTimeCount);
  void SetMeshesEnabled(bool enabled);
  void SetTrailPlaying(bool playing);
  // A kinematic body on the shoot collider's node, so a player's throw reports what it touches.
  void AddShootBody();
  void AttachContactListener(Platform::Collider* collider);
  void DestroyContactListeners();
  void BlowOffCommon(const glm::vec3& force);
  // The contact rules of a player's throw, by the layer of what was touched. reportAnyObstacle: every
  // obstacle-layer collider is a hit, else only a hard pillar.
  void HandleContact(Platform::Collider* other, bool reportAnyObstacle);
  // Hands the event to the consumer; a consumer that replaces or clears it meanwhile is honoured.
  void RaiseEvent(const StageMeshEvent& event);
  static void SetColliderEnabled(Platform::Collider* collider, bool enabled);

  // Authored look and motion.
  Platform::Ref<Platform::Node> _renderer;  // the look: every mesh renderer under it
  Platform::Ref<Platform::ParticleSystem> _particle;
  glm::vec3 _rotationVelocity{0.0f};  // degrees per second about the local axes

  // Flight.
  float _scaleAnimationTimer = 0.0f;
  float _scaleAnimationDuration = 0.0f;
  glm::vec3 _startScale{1.0f};
  glm::vec3 _endScale{1.0f};
  glm::vec3 _velocity{0.0f};  // units per second in the parent's space
  float _localTimeScale = 1.0f;
  std::vector<Platform::Ref<Platform::ParticleSystem>> _allParticles;
  std::vector<Platform::Ref<Platform::MeshRenderer>> _meshRenderers;
  StageMeshEventCallback _onStageMeshEventCallback;
  uint32_t _callbackVersion = 0;
  float _lifeTime = 0.0f;  // seconds left; 0: no limit
  std::vector<Platform::Ref<Vorn::CollisionListener>> _collisionListeners;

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
