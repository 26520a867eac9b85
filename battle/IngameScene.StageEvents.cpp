// What a turn battle makes of the stage's events: the player's weapons damage enemies once per
// throw, beat hostages, land on obstacles and are counted so the turn knows when it has settled.
#include <algorithm>

#include "battle/IngameScene.h"
#include "data/IngameRule.h"
#include "meta/HeadShotEffect.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "presentation/EffectId.h"
#include "presentation/SoundManager.h"
#include "presentation/VibrationManager.h"
#include "stage/Enemy.h"
#include "stage/HardPillar.h"
#include "stage/Hostage.h"
#include "stage/ObstacleBomb.h"
#include "stage/ParachuteBox.h"
#include "stage/Pedestal.h"
#include "stage/SoftPillar.h"
#include "stage/StageMesh.h"
#include "stage/StageMeshEvent.h"
#include "vorn/effects/EffectManager.h"
#include "weapons/ExplosionWeapon.h"
#include "weapons/WeaponBase.h"

namespace Project {

namespace {

using Vorn::Extensions::Vibrations::Vibration;

constexpr float HEADSHOT_EFFECT_DURATION = 0.5f;
// A toppling pedestal or pillar takes a while to land on whoever stands below: the turn waits up to
// this long for it, and never longer.
constexpr float FALLING_OBSTACLE_WAIT = 3.0f;

template <class T>
bool Contains(const std::vector<Platform::Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [item](const Platform::Ref<T>& r) { return r.Get() == item; });
}

Platform::Rigidbody* BodyOf(const Platform::Collider* collider) {
  return collider ? collider->AttachedRigidbody() : nullptr;
}

}  // namespace

void IngameScene::OnEnemyBattleStageEvent(const StageMeshEvent& ev) {
  if (const auto* e = ev.As<StageMeshEvent_OnHitWeaponToEnemy>()) {
    HandleWeaponHitActor(e->srcWeapon.Get(), e->dstEnemy.Get(), nullptr, e->dstCollider.Get(), e->IsWeaponSpent());
  } else if (const auto* h = ev.As<StageMeshEvent_OnHitWeaponToHostage>()) {
    HandleWeaponHitActor(h->srcWeapon.Get(), nullptr, h->dstHostage.Get(), h->dstCollider.Get(), false);
  } else if (const auto* o = ev.As<StageMeshEvent_OnHitWeaponToObstacle>()) {
    HandleWeaponHitObstacle(o->srcWeapon.Get(), o->dstObstacle.Get());
  } else if (const auto* oe = ev.As<StageMeshEvent_OnHitObstacleToEnemy>()) {
    HandleObstacleHitActor(oe->srcObstacle.Get(), oe->dstEnemy.Get(), nullptr);
  } else if (const auto* oh = ev.As<StageMeshEvent_OnHitObstacleToHostage>()) {
    HandleObstacleHitActor(oh->srcObstacle.Get(), nullptr, oh->dstHostage.Get());
  }
  // Weapon against weapon means nothing in a turn battle.
}

void IngameScene::HandleWeaponHitActor(WeaponBase* weapon, Enemy* enemy, Hostage* hostage, Platform::Collider* collider,
                                       bool spent) {
  EnemyBattleData& data = _enemyBattleData;
  const bool penetration = weapon && weapon->IsPenetration();
  // A weapon lands once. A penetrating one flies on through what it hits and lands when its flight
  // ends. A weapon already gone still lands, or the turn would wait for it forever.
  if (!penetration || spent) {
    if (HasLanded(weapon)) return;
    if (weapon) data.hitWeapons.emplace_back(weapon);
    data.waitWeaponHitCount -= 1;
  }

  bool hit = false;
  if (!enemy || enemy->IsBeated()) {
    if (hostage) HitHostage(hostage, BodyOf(collider));
  } else if (!data.hitEnemies.count(enemy->InstanceId())) {
    data.hitEnemies.emplace(enemy->InstanceId(), Platform::Ref<Enemy>(enemy));
    if (!dynamic_cast<ExplosionWeapon*>(weapon)) SoundManager::Instance().PlaySe(SoundId::EnemyHit);
    const int damage = std::max(1, weapon ? weapon->Damage() : 1);
    if (IngameRule::IsHeadShot(collider) && _headShotEffectVisible) {
      if (Vorn::EffectManager* effects = Vorn::EffectManager::Instance()) {
        const auto element = effects->PlayPool(EffectId::HEADSHOT, _stageParentTrans.Get(),
                                               enemy->GetNode()->Position(), HEADSHOT_EFFECT_DURATION);
        Platform::Node* node = element ? element->Node() : nullptr;
        if (auto* text = node ? node->GetComponentInChildren<HeadShotEffect>() : nullptr) text->Play(GameCamera());
      }
    }
    DamageEnemy(enemy, IngameRule::CalcHeadShotDamage(damage), BodyOf(collider));
    hit = true;
  }

  if (!weapon || (penetration && !spent)) return;
  // A weapon that hurt someone stays in them for good; an explosive one goes off here.
  weapon->CancelShoot(false, hit, true);
  if (collider) weapon->GetNode()->SetParent(collider->GetNode(), true);
}

void IngameScene::HandleWeaponHitObstacle(WeaponBase* weapon, ObstacleBase* obstacle) {
  EnemyBattleData& data = _enemyBattleData;
  if (HasLanded(weapon)) return;
  if (weapon) data.hitWeapons.emplace_back(weapon);
  data.waitWeaponHitCount -= 1;
  if (!weapon) return;

  bool requestDestroyImmediate = false;
  bool playItemEffect = true;
  const auto waitForFall = [&] {
    data.finishWaitTimer = std::min(FALLING_OBSTACLE_WAIT, data.finishWaitTimer + 3.0f * _localTimeScale);
  };
  if (const auto* pedestal = dynamic_cast<Pedestal*>(obstacle)) {
    requestDestroyImmediate = pedestal->IsSupporterDestroyed();
    waitForFall();
  } else if (dynamic_cast<SoftPillar*>(obstacle)) {
    requestDestroyImmediate = true;
    waitForFall();
  } else if (const auto* pillar = dynamic_cast<HardPillar*>(obstacle); pillar && !pillar->HasRigidBody()) {
    requestDestroyImmediate = true;
    playItemEffect = false;
  }
  // A box hanging from a parachute carries the weapon down with it.
  if (dynamic_cast<ParachuteBox*>(obstacle)) weapon->GetNode()->SetParent(obstacle->GetNode(), true);
  // Its flight time runs out as it lies there and it goes: a turn that goes round and round would
  // otherwise heap up weapons (and their bodies) on a crate, each one making every later frame dearer.
  weapon->CancelShoot(requestDestroyImmediate, false, playItemEffect);
}

bool IngameScene::HasLanded(const WeaponBase* weapon) const {
  if (!weapon) return false;
  // A weapon that has stopped has landed already, perhaps in an earlier throw or turn whose list is
  // gone: its late expiry must not count for the throw now in the air, or that throw would be taken
  // as landed before it had.
  return !weapon->IsShotFromPlayer() || Contains(_enemyBattleData.hitWeapons, weapon);
}

void IngameScene::HandleObstacleHitActor(ObstacleBase* source, Enemy* enemy, Hostage* hostage) {
  EnemyBattleData& data = _enemyBattleData;
  const bool isBomb = dynamic_cast<ObstacleBomb*>(source) != nullptr;
  if (!enemy || enemy->IsBeated()) {
    if (!hostage || Contains(data.hitHostages, hostage)) return;
    if (source && !isBomb) {
      VibrationManager::Instance().Vibrate(Vibration::Type::Short);
      SoundManager::Instance().PlaySe(SoundId::HitObstacle);
    }
    HitHostage(hostage, nullptr);
    return;
  }
  if (data.hitEnemies.count(enemy->InstanceId())) return;
  data.hitEnemies.emplace(enemy->InstanceId(), Platform::Ref<Enemy>(enemy));
  // Whatever falls on an enemy or blows up beside him beats him, a bomb only as hard as it is made.
  int damage = IngameRule::DAMAGE_INFINITY;
  if (const auto* bomb = dynamic_cast<ObstacleBomb*>(source)) {
    damage = bomb->Damage();
  } else if (source) {
    VibrationManager::Instance().Vibrate(Vibration::Type::Short);
    SoundManager::Instance().PlaySe(SoundId::HitObstacle);
  }
  DamageEnemy(enemy, damage, nullptr);
}

void IngameScene::DamageEnemy(Enemy* enemy, int damage, Platform::Rigidbody* rigidBody) {
  enemy->AddDamage(damage, rigidBody);
  // An enemy of another group (one waiting behind, a rider still coming down) beaten by a stray
  // weapon is not one of this turn's: counting him would end the turn with its own enemies standing.
  if (enemy->IsBeated() && enemy->GroupId() == _currentGroupId)
    _enemyBattleData.OnBeatEnemy(GetStageMesh(), _currentSectionId, _currentGroupId, enemy);
  else
    _enemyBattleData.OnDamageEnemy();
}

void IngameScene::HitHostage(Hostage* hostage, Platform::Rigidbody* rigidBody) {
  EnemyBattleData& data = _enemyBattleData;
  if (Contains(data.hitHostages, hostage)) return;
  data.hitHostages.emplace_back(hostage);
  hostage->Beat(rigidBody);
  // Only the first hostage of a throw ends the section; the others are recorded, nothing more.
  if (data.hitHostages.size() == 1) StartRoutine(CoHostageRescueFailed());
}

}  // namespace Project
