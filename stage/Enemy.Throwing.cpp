// The throw cycle: armed, the group's stagger, the attack motion, the release, and re-equipping.
#include <algorithm>
#include <glm/geometric.hpp>

#include "data/IngameRule.h"
#include "data/remote/FirebaseController.h"
#include "data/remote/RemoteConfigKey.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "presentation/SoundManager.h"
#include "stage/Boss.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponId.h"

namespace Project {
namespace {

// How far from the centre of the player's view a throw may aim, in the camera's own x and y.
constexpr float AIM_SPREAD = 0.3f;
// Time from the start of the attack motion to the weapon leaving the hand.
constexpr float DYNAMITE_RELEASE_DELAY = 0.75f;
constexpr float DEFAULT_RELEASE_DELAY = 0.65f;
constexpr float RE_EQUIP_DELAY = 0.5f;

}  // namespace

void Enemy::PlayWeaponShootMotion(bool ignoreShootDelay, EnemyCallback onStartedCallback,
                                  EnemyCallback onCancelledCallback, EnemyCallback onShotCallback) {
  if (_isBeated) return;
  _isShotStandby = true;
  // Taken out of the parameter: the callback may arm this enemy again.
  const EnemyCallback onStarted = std::move(onStartedCallback);
  if (onStarted) onStarted(this);
  _onCancelledCallback = std::move(onCancelledCallback);
  _onShotCallback = std::move(onShotCallback);
  StartRoutine(CoPlayWeaponShootMotion(ignoreShootDelay));
}

void Enemy::ReportCancelled() {
  EnemyCallback onCancelled = std::move(_onCancelledCallback);
  _onCancelledCallback = nullptr;
  _onShotCallback = nullptr;
  if (onCancelled) onCancelled(this);
}

Platform::Routine Enemy::CoPlayWeaponShootMotion(bool ignoreShootDelay) {
  if (!ignoreShootDelay && _shootDelay > 0.0f) {
    _shootDelayTimer = _shootDelay;
    while (true) {
      if (_isBeated) {
        _isShotStandby = false;
        ReportCancelled();
        co_return;
      }
      // The stagger of a volley runs on the engine's clock, not on the battle's slow motion.
      _shootDelayTimer = std::max(0.0f, _shootDelayTimer - Platform::Time::DeltaTime());
      if (_shootDelayTimer <= 0.0f) break;
      co_await Platform::WaitFrame();
    }
  }
  Character* character = _character.Get();
  if (!character) {
    _isShotStandby = false;
    ReportCancelled();
    co_return;
  }
  character->ResumeAnimation();
  character->PlayWeaponShootMotion(_weaponId, [self = Platform::Ref<Enemy>(this)] {
    if (Enemy* enemy = self.Get()) enemy->ShootWeapon();
  });
  // The bow lets go on its animation's "Shoot" event.
  if (_weaponId == WeaponId::ARROW_AND_BOW) co_return;
  co_await Platform::WaitSeconds(_weaponId == WeaponId::DYNAMITE ? DYNAMITE_RELEASE_DELAY : DEFAULT_RELEASE_DELAY);
  if (_isBeated) {
    _isShotStandby = false;
    ReportCancelled();
    co_return;
  }
  if (Character* c = _character.Get()) c->Shoot();
}

void Enemy::ShootWeapon() {
  if (_isBeated) {
    _isShotStandby = false;
    ReportCancelled();
    return;
  }
  _isShotStandby = false;
  if (_isDamaged) {
    ReportCancelled();
    return;
  }
  SoundManager::Instance().PlaySe(SoundId::EnemyAttack);

  Boss* boss = _boss.Get();
  const WeaponUsage usage =
      boss && boss->BossBattleType() == BossBattleType::RapidFire ? WeaponUsage::BossAttack : WeaponUsage::EnemyAttack;
  const int count = boss && _shootBurstNumber >= 2 ? _shootBurstNumber : 1;
  Character* character = _character.Get();
  for (int i = 0; i < count; ++i) {
    WeaponBase* weapon = WeaponFactory::CreateWeapon(_weaponId, _skinId, character, GetNode()->Parent());
    if (!weapon) continue;  // the factory has said why
    if (_shootSpeed <= 0.0f) _shootSpeed = IngameRule::ENEMY_WEAPON_DEFAULT_VELOCITY;
    const auto minSpeed =
        static_cast<float>(FirebaseController::GetRemoteConfigDouble(RemoteConfigKey::ENEMY_WEAPON_MIN_VELOCITY));
    const auto maxSpeed =
        static_cast<float>(FirebaseController::GetRemoteConfigDouble(RemoteConfigKey::ENEMY_WEAPON_MAX_VELOCITY));
    // A range upside down would make clamp undefined; the lower bound wins then.
    _shootSpeed = std::max(minSpeed, std::min(_shootSpeed, maxSpeed));
    ShootWeaponCommon(weapon, _gameCamera.Get(), usage, _shootSpeed, _localTimeScale);
    AddShotWeapon(weapon);
  }

  if (character) character->RemoveEquippedRightWeapon();
  _onCancelledCallback = nullptr;
  EnemyCallback onShot = std::move(_onShotCallback);
  _onShotCallback = nullptr;
  if (onShot) onShot(this);
  StartRoutine(CoReEquip());
}

Platform::Routine Enemy::CoReEquip() {
  co_await Platform::WaitSeconds(RE_EQUIP_DELAY);
  PlayWalking(KEEP_WALKING_ROUTE);
  ReEquip();
}

void Enemy::ShootWeaponCommon(WeaponBase* shotWeapon, Platform::Camera* gameCamera, WeaponUsage weaponUsage,
                              float shootSpeed, float localTimeScale) {
  if (!shotWeapon) return;
  Platform::Node* weaponNode = shotWeapon->GetNode();
  if (!gameCamera) {
    Platform::Log::Warningf("Weapon '{}' thrown with no camera to aim at: it stays where it is.",
                            weaponNode->PathName());
    return;
  }
  const float rx = Platform::Random::Range(-AIM_SPREAD, AIM_SPREAD);
  const float ry = Platform::Random::Range(-AIM_SPREAD, AIM_SPREAD);
  const Platform::Node* cameraNode = gameCamera->GetNode();
  const glm::vec3 aimPoint = cameraNode->Position() + cameraNode->Rotation() * glm::vec3(rx, ry, 1.0f);

  glm::vec3 startPoint = weaponNode->Position();
  if (const Character* thrower = shotWeapon->GetCharacter()) {
    const Platform::Node* throwerNode = thrower->GetNode();
    startPoint = throwerNode->Position() +
                 glm::vec3(0.0f, IngameRule::CHARACTER_CENTER_HEIGHT * throwerNode->LocalScale().y, 0.0f);
  }
  weaponNode->SetPosition(startPoint);
  weaponNode->LookAt(aimPoint);

  const glm::vec3 d = aimPoint - startPoint;
  const float distance = glm::length(d);
  // No speed or no distance: the weapon is already where it would arrive.
  const bool moves = shootSpeed > 0.0f && distance > 0.0f;
  const glm::vec3 velocity = moves ? d / distance * shootSpeed : glm::vec3(0.0f);
  const float duration = moves ? distance / shootSpeed : 0.0f;
  shotWeapon->Shoot(weaponUsage, velocity, 0.0f, duration, distance, nullptr);
  shotWeapon->SetTimeScale(localTimeScale);
}

}  // namespace Project
