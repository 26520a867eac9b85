#include "weapons/WeaponBase.h"

#include <algorithm>
#include <glm/common.hpp>

#include "data/IngameRule.h"
#include "data/remote/RemoteConfigKey.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "stage/Hostage.h"
#include "stage/ObstacleBase.h"
#include "util/LayerId.h"
#include "vorn/extensions/firebase/FirebaseController.h"
#include "vorn/util/CollisionListener.h"

namespace Project {

namespace {

float RemoteFloat(std::string_view key) {
  return static_cast<float>(Vorn::Extensions::FirebaseWrapper_8_4::FirebaseController::GetRemoteConfigDouble(key));
}

}  // namespace

void WeaponBase::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_catchCollider", _catchCollider);
  fields.ReadRef("_shootCollider", _shootCollider);
  fields.ReadRef("_blowOffCollider", _blowOffCollider);
  fields.Read("_catchScale", _catchScale, Platform::AtLeast(0.0f));
  fields.Read("_damage", _damage, Platform::AtLeast(0));
  fields.Read("_isPenetration", _isPenetration);
  fields.ReadRef("_renderer", _renderer);
  fields.ReadRef("_particle", _particle);
  fields.Read("_rotationVelocity", _rotationVelocity);
}

void WeaponBase::Initialize(int weaponId, Character* character) {
  _instanceId = GetNode()->GetInstanceID();
  _weaponId = weaponId;
  _character = character;
  // Taken before InitializeCommon switches the collider off; without a shoot collider the bounds
  // keep their default value.
  if (_shootCollider) _shootColliderBounds = _shootCollider->GetBounds();
  _slowLv0ConditionTime = RemoteFloat(RemoteConfigKey::CATCH_CONTROL_SLOW_LV0_CONDITION_TIME);
  _slowLv0TimeScale = RemoteFloat(RemoteConfigKey::CATCH_CONTROL_SLOW_LV0_TIME_SCALE);
  _slowLv1ConditionDistance = RemoteFloat(RemoteConfigKey::CATCH_CONTROL_SLOW_LV1_CONDITION_DISTANCE);
  _slowLv1TimeScale = RemoteFloat(RemoteConfigKey::CATCH_CONTROL_SLOW_LV1_TIME_SCALE);
  _slowLv2ConditionDistance = RemoteFloat(RemoteConfigKey::CATCH_CONTROL_SLOW_LV2_CONDITION_DISTANCE);
  _slowLv2TimeScale = RemoteFloat(RemoteConfigKey::CATCH_CONTROL_SLOW_LV2_TIME_SCALE);
}

Character* WeaponBase::GetCharacter() const { return _character.Get(); }

Platform::ParticleSystem* WeaponBase::Particle() const { return _particle.Get(); }

void WeaponBase::SetDurationToPlayer(float durationToPlayer, float distanceToPlayer) {
  _durationToPlayer = durationToPlayer;
  _timeLeftToPlayer = durationToPlayer;
  _distanceToPlayer = distanceToPlayer;
  // Below level 0, so the new throw can pass through every slow level again.
  _slowLevel = -1;
}

// Remaining distance is taken as proportional to the time left, not measured from positions. With
// a duration of 2 s, a distance of 10 and a level 1 distance of 4, a step of 0.2 s from 0.9 s left
// takes the remainder from 4.5 to 3.5, which crosses 4 and sets level 1.
void WeaponBase::UpdateTimeLeftToPlayer(float localDeltaTime) {
  // Only enemy throws slow down, and the check on the duration also keeps the divisions below from
  // dividing by zero.
  if (_shootState != ShootStateType::ShotFromEnemy || _timeLeftToPlayer <= 0.0f || _durationToPlayer <= 0.0f) return;
  const float duration = _durationToPlayer;
  const float before = _timeLeftToPlayer;
  const float after = std::max(0.0f, before - localDeltaTime);
  _timeLeftToPlayer = after;
  const float elapsedBefore = duration - before;
  const float elapsedAfter = duration - after;
  const float remainingBefore = _distanceToPlayer * (1.0f - elapsedBefore / duration);
  const float remainingAfter = _distanceToPlayer * (1.0f - elapsedAfter / duration);

  // Each threshold fires on the frame that crosses it, several in one frame if need be, and the
  // level only ever rises during a throw. A frame that ends exactly on a distance has crossed it: the
  // next frame starts on it, not beyond it, and would never fire.
  if (_slowLevel == -1 && elapsedBefore < _slowLv0ConditionTime && _slowLv0ConditionTime <= elapsedAfter) {
    SetTimeScale(_slowLv0TimeScale);
    _slowLevel = 0;
  }
  // Accepts -1 as well as 0, so this level does not depend on level 0 having fired. A throw that
  // starts at or inside the distance never crosses it and skips the level.
  if (_slowLevel <= 0 && remainingBefore > _slowLv1ConditionDistance && remainingAfter <= _slowLv1ConditionDistance) {
    SetTimeScale(_slowLv1TimeScale);
    _slowLevel = 1;
  }
  if (_slowLevel <= 1 && remainingBefore > _slowLv2ConditionDistance && remainingAfter <= _slowLv2ConditionDistance) {
    SetTimeScale(_slowLv2TimeScale);
    _slowLevel = 2;
  }
}

void WeaponBase::InitializeCommon(bool trailActive) {
  Platform::Node* node = GetNode();
  node->SetLayer(LayerId::WEAPON);
  // A weapon in a hand touches nothing until it is thrown: Shoot switches on the colliders of its
  // flight. Left on, the catch sphere of every held weapon would lie in its holder's body and cost a
  // trigger contact per limb and physics step for as long as the battle lasts.
  for (Platform::Collider* collider : {_catchCollider.Get(), _shootCollider.Get(), _blowOffCollider.Get()}) {
    if (!collider) continue;
    collider->GetNode()->SetLayer(LayerId::WEAPON);
    SetColliderEnabled(collider, false);
  }
  _localTimeScale = 1.0f;

  std::vector<Platform::ParticleSystem*> particles;
  node->GetComponentsInChildren(particles, true);
  _allParticles.assign(particles.begin(), particles.end());
  // Without an authored look node, the renderers under the whole weapon are collected.
  std::vector<Platform::MeshRenderer*> renderers;
  (_renderer ? _renderer.Get() : node)->GetComponentsInChildren(renderers, true);
  _meshRenderers.assign(renderers.begin(), renderers.end());

  SetTrailPlaying(trailActive);
}

void WeaponBase::BeginShoot(WeaponUsage usage, const glm::vec3& velocity, float lifeTime, float durationToPlayer,
                            float distanceToPlayer, StageMeshEventCallback onStageMeshEventCallback) {
  SetDurationToPlayer(durationToPlayer, distanceToPlayer);
  _velocity = velocity;
  _lifeTime = lifeTime;
  _onStageMeshEventCallback = std::move(onStageMeshEventCallback);
  // Tells a RaiseEvent still in progress that the slot was rewritten, so it does not put the old
  // consumer back over this one.
  ++_callbackVersion;

  Platform::Node* node = GetNode();
  if (usage == WeaponUsage::PlayerAttack) {
    _shootState = ShootStateType::ShotFromPlayer;
    // A caught weapon sits small in the hand and grows back to its size as it leaves.
    if (_catchScale > 0.0f) {
      _startScale = glm::vec3(_catchScale);
      _endScale = glm::vec3(1.0f);
      _scaleAnimationDuration = IngameRule::COUNTER_WEAPON_SCALE_RECOVER_DURATION;
      _scaleAnimationTimer = _scaleAnimationDuration;
      // Applied at once, because UpdateFlight does not touch the scale until its next step.
      node->SetLocalScale(_startScale);
    } else {
      // A zero timer makes UpdateFlight leave the scale as it is.
      _scaleAnimationTimer = _scaleAnimationDuration = 0.0f;
    }
  } else {
    _shootState = ShootStateType::ShotFromEnemy;
    _startScale = node->LocalScale();
    _endScale = glm::vec3(1.0f);
    // This timer and the time to the player start equal and lose the same scaled step, so the
    // weapon reaches full size just as that time runs out, even in slow motion.
    _scaleAnimationDuration = durationToPlayer;
    _scaleAnimationTimer = durationToPlayer;
    // With no duration the animation never runs, so the final scale is set here.
    if (durationToPlayer <= 0.0f) node->SetLocalScale(_endScale);
  }
}

void WeaponBase::UpdateFlight(bool blowOffMoves) {
  const float dt = Platform::Time::DeltaTime() * _localTimeScale;
  Platform::Node* node = GetNode();
  if (_lifeTime > 0.0f) {
    _lifeTime -= dt;
    if (_lifeTime <= 0.0f) {
      _lifeTime = 0.0f;
      // The receiver reads a hit on nobody as the end of a throw.
      if (_onStageMeshEventCallback) {
        const StageMeshEventCallback callback = std::move(_onStageMeshEventCallback);
        _onStageMeshEventCallback = nullptr;
        ++_callbackVersion;
        callback(StageMeshEvent_OnHitWeaponToEnemy(this, nullptr, nullptr));
      }
      Platform::World::Instance().Destroy(node);
      return;
    }
  }

  UpdateTimeLeftToPlayer(dt);

  const bool flying = _shootState == ShootStateType::ShotFromPlayer || _shootState == ShootStateType::ShotFromEnemy;
  if (!flying && !(blowOffMoves && _shootState == ShootStateType::BlowOff)) return;
  // The velocity is a world one: a weapon made under a turned parent (a rider's parachute) would
  // otherwise fly off the way the parent faces rather than at the player.
  node->SetPosition(node->Position() + _velocity * dt);
  if (_rotationVelocity != glm::vec3(0.0f)) node->Rotate(_rotationVelocity * dt);
  if (flying && _scaleAnimationTimer > 0.0f) {
    _scaleAnimationTimer = std::max(0.0f, _scaleAnimationTimer - dt);
    const float t = (_scaleAnimationDuration - _scaleAnimationTimer) / _scaleAnimationDuration;
    node->SetLocalScale(glm::mix(_startScale, _endScale, t));
  }
}

void WeaponBase::SetLifeTimeOnCancel(bool requestDestroyImmediate, bool stopLifeTimeCount) {
  // An immediate request wins over stopping the count. It leaves a tiny positive lifetime instead
  // of 0, because 0 means no limit; the next update whose scaled step covers it then goes through
  // the normal expiry, including the report to a remaining consumer. With neither flag the
  // lifetime runs on unchanged.
  if (requestDestroyImmediate)
    _lifeTime = 0.001f;
  else if (stopLifeTimeCount)
    _lifeTime = 0.0f;
}

void WeaponBase::SetTimeScaleCommon(float timeScale) {
  // A negative scale would run the flight and its timers backwards. At 0 the weapon freezes and
  // its lifetime stops counting too.
  _localTimeScale = std::max(0.0f, timeScale);
  for (const auto& particle : _allParticles)
    if (particle) particle->SetSimulationSpeed(_localTimeScale);
}

void WeaponBase::SetMeshesEnabled(bool enabled) {
  for (const auto& renderer : _meshRenderers)
    if (renderer) renderer->SetEnabled(enabled);
}

void WeaponBase::SetTrailPlaying(bool playing) {
  if (!_particle) return;
  _particle->GetNode()->SetActive(playing);
  if (playing) _particle->Play();
}

void WeaponBase::AddShootBody() {
  if (!_shootCollider) return;
  Platform::Node* node = _shootCollider->GetNode();
  auto* body = node->GetComponent<Platform::Rigidbody>();
  // An existing body is reused, so throwing the same weapon again does not add a second one.
  if (!body) body = node->AddComponent<Platform::Rigidbody>();
  // UpdateFlight moves the weapon, so physics must not push it or pull it down.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  // A throw covers a third of a unit per step: sweeping keeps it from passing through a thin limb.
  body->SetCollisionDetectionMode(Platform::CollisionDetectionMode::Continuous);
}

void WeaponBase::AttachContactListener(Platform::Collider* collider) {
  if (!collider) return;
  Platform::Node* node = collider->GetNode();
  // One listener per node: two colliders on one node would otherwise report every contact twice.
  for (const auto& listener : _collisionListeners)
    if (listener && listener->GetNode() == node) return;
  Vorn::CollisionListener::Param param;
  // The listener sits on the collider's node and may be called after the weapon is gone; the
  // reference then reads as empty and the contact is dropped.
  const Platform::Ref<WeaponBase> self(this);
  param.triggerEnterCallback = [self](Vorn::CollisionListener*, Platform::Collider* other) {
    if (WeaponBase* weapon = self.Get()) weapon->HandleContact(other, weapon->ReportsAnyObstacle());
  };
  param.collisionEnterCallback = [self](Vorn::CollisionListener*, const Platform::Collision& collision) {
    if (WeaponBase* weapon = self.Get()) weapon->HandleContact(collision.collider.Get(), weapon->ReportsAnyObstacle());
  };
  _collisionListeners.emplace_back(Vorn::CollisionListener::AttachToObject(node, param));
}

void WeaponBase::DestroyContactListeners() {
  for (const auto& listener : _collisionListeners)
    if (listener) Platform::World::Instance().Destroy(listener.Get());
  _collisionListeners.clear();
}

void WeaponBase::BlowOffCommon(const glm::vec3& force) {
  DestroyContactListeners();
  for (Platform::Collider* collider : {_catchCollider.Get(), _shootCollider.Get(), _blowOffCollider.Get()})
    if (collider) collider->SetEnabled(false);
  _shootState = ShootStateType::BlowOff;
  // With no consumer left, the blown-off weapon expires without reporting the end of a throw. The
  // version change keeps a RaiseEvent that led here from restoring the old consumer.
  _onStageMeshEventCallback = nullptr;
  ++_callbackVersion;
  _rotationVelocity = IngameRule::BOSS_CONTROL_BLOW_OFF_ROTATION_VELOCITY;
  _velocity = force;
  _lifeTime = IngameRule::BOSS_CONTROL_BLOW_OFF_LIFETIME;
  // Undoes any slow motion, so the weapon flies off at full speed.
  SetTimeScale(1.0f);
}

void WeaponBase::HandleContact(Platform::Collider* other, bool reportAnyObstacle) {
  if (_shootState != ShootStateType::ShotFromPlayer || !_onStageMeshEventCallback || !other) return;
  if (GetNode()->IsDestroyRequested()) return;
  const Platform::Node* otherNode = other->GetNode();
  switch (otherNode->Layer()) {
    case LayerId::WEAPON: {
      WeaponBase* weapon = IngameRule::TryGetComponentFromChildren<WeaponBase>(otherNode, LayerId::WEAPON);
      if (weapon && weapon != this && weapon->ShootState() == ShootStateType::ShotFromEnemy)
        RaiseEvent(StageMeshEvent_OnHitWeaponToWeapon(this, weapon));
      return;
    }
    case LayerId::OBSTACLE: {
      ObstacleBase* obstacle = IngameRule::TryGetComponentFromChildren<ObstacleBase>(otherNode, LayerId::OBSTACLE);
      if (reportAnyObstacle || (obstacle && obstacle->IsHitByEveryWeapon()))
        RaiseEvent(StageMeshEvent_OnHitWeaponToObstacle(this, obstacle));
      return;
    }
    case LayerId::ENEMY: {
      Enemy* enemy = IngameRule::TryGetComponentFromChildren<Enemy>(otherNode, LayerId::ENEMY);
      RaiseEvent(StageMeshEvent_OnHitWeaponToEnemy(this, enemy, other));
      return;
    }
    case LayerId::HOSTAGE: {
      // A hostage-layer collider that belongs to no hostage has no one to beat.
      if (Hostage* hostage = IngameRule::TryGetComponentFromChildren<Hostage>(otherNode, LayerId::HOSTAGE))
        RaiseEvent(StageMeshEvent_OnHitWeaponToHostage(this, hostage, other));
      return;
    }
    default: return;
  }
}

void WeaponBase::RaiseEvent(const StageMeshEvent& event) {
  // Moving a std::function never allocates; calling it from its own slot would break if the consumer
  // replaced it (a blow-off clears it) while it runs.
  StageMeshEventCallback callback = std::move(_onStageMeshEventCallback);
  _onStageMeshEventCallback = nullptr;
  const uint32_t version = _callbackVersion;
  const Platform::Ref<WeaponBase> self(this);
  callback(event);
  // The reference is tested first because the consumer may have destroyed the weapon, whose
  // members must then not be read. If the version was 5 and a blow-off made it 6, the old consumer
  // is dropped; if it is still 5, the consumer returns to its slot for the throw's next contact.
  if (self && _callbackVersion == version) _onStageMeshEventCallback = std::move(callback);
}

void WeaponBase::SetColliderEnabled(Platform::Collider* collider, bool enabled) {
  if (collider) collider->SetEnabled(enabled);
}

}  // namespace Project
