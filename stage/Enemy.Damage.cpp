// Hits, defeat, and the motions the battle plays on an enemy: damage, taunt and the boss's fall.
#include <algorithm>

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/EffectId.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "vorn/effects/EffectManager.h"

namespace Project {
namespace {

constexpr float HIT_EFFECT_HEIGHT = 0.8f;
constexpr float EFFECT_DURATION = 1.0f;
constexpr float DAMAGE_MOTION_DURATION = 0.5f;

}  // namespace

// A hit that leaves hit points plays the damage motion, and one that uses them up goes to Beat
// instead. With _hp 3, a damage of 2 leaves 1, while 5 would give -2 and is held at 0, which
// defeats.
void Enemy::AddDamage(int damage, Platform::Rigidbody* targetRigidBody) {
  Platform::Node* node = GetNode();
  Vorn::EffectManager* effects = Vorn::EffectManager::Instance();
  if (effects) {
    if (Platform::Node* hit = effects->Play(EffectId::HIT, node->Parent(),
                                            node->LocalPosition() + glm::vec3(0.0f, HIT_EFFECT_HEIGHT, 0.0f)))
      Platform::Destroy(hit, EFFECT_DURATION);
  }
  // A negative damage would heal: nothing is taken instead.
  _hp = std::max(0, _hp - std::max(0, damage));
  if (_hp == 0) {
    Beat(targetRigidBody);
    return;
  }
  if (effects && targetRigidBody)
    effects->PlayPoolLocal(EffectId::ENEMY_DAMAGE, targetRigidBody->GetNode(), glm::vec3(0.0f), EFFECT_DURATION);
  PlayDamageMotion();
}

void Enemy::AddDamageInfinity(Platform::Rigidbody* targetRigidBody) {
  AddDamage(IngameRule::DAMAGE_INFINITY, targetRigidBody);
}

void Enemy::Beat(Platform::Rigidbody* targetRigidBody) {
  Character* character = _character.Get();
  if (character) character->FallBeaten(targetRigidBody);
  // Moved out and cleared before the call, so the callback runs once at most and may store a new
  // one without it being wiped afterwards.
  EnemyCallback onCancelled = std::move(_onCancelledCallback);
  _onCancelledCallback = nullptr;
  if (onCancelled) onCancelled(this);
  _isBeated = true;
}

void Enemy::PlayDamageMotion() {
  if (_isBeated) return;
  // A second hit starts the motion again rather than being cut short by the first one's end.
  StopRoutine(_coDamage);
  // The handle is kept so that the next hit can stop this run: hits at 0 s and 0.3 s end the
  // motion at 0.8 s, not at 0.5 s.
  _coDamage = StartRoutine(CoPlayDamageMotion());
}

Platform::Routine Enemy::CoPlayDamageMotion() {
  _isShotStandby = false;
  // While this is set the walking routine idles and ShootWeapon reports a cancel instead of
  // throwing, so a release already under way comes to nothing.
  _isDamaged = true;
  ReportCancelled();
  if (Character* character = _character.Get()) character->SetAnimationTrigger("Damage");
  co_await Platform::WaitSeconds(DAMAGE_MOTION_DURATION);
  if (_isBeated) co_return;
  _isDamaged = false;
  // The walking routine only paused and still holds its place on the route, so just its animation
  // has to be started again.
  if (IsWalkingEnabled() && _walkingState != WalkingState::NotWalkable)
    if (Character* character = _character.Get()) character->PlayWalkingMotion();
}

void Enemy::PlayProvocationMotion(float delay) { StartRoutine(CoPlayProvocationMotion(delay)); }

Platform::Routine Enemy::CoPlayProvocationMotion(float delay) {
  if (delay > 0.0f) co_await Platform::WaitSeconds(delay);
  // Checked after the wait, because the enemy may have been beaten during the delay.
  if (_isBeated) co_return;
  if (Character* character = _character.Get()) character->SetAnimationTrigger("Provocation");
}

void Enemy::PlayBossKnockdownMotion() {
  // No timer ends this state, unlike the damage motion; PlayBossGetupMotion clears the flag.
  _isDamaged = true;
  if (Character* character = _character.Get()) character->SetAnimationTrigger("BossFall");
}

void Enemy::PlayBossGetupMotion() {
  if (Character* character = _character.Get()) character->SetAnimationTrigger("BossGetup");
  _isDamaged = false;
}

void Enemy::PlayBossAngryMotion() {
  if (Character* character = _character.Get()) character->SetAnimationTrigger("BossAngry");
}

}  // namespace Project
