#include "battle/BattleStageEvents.h"

#include <algorithm>

#include "data/IngameRule.h"
#include "meta/HeadShotEffect.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "presentation/EffectId.h"
#include "presentation/SoundManager.h"
#include "presentation/VibrationManager.h"
#include "stage/Enemy.h"
#include "stage/Hostage.h"
#include "stage/ObstacleBase.h"
#include "stage/StageMeshEvent.h"
#include "vorn/effects/EffectManager.h"
#include "weapons/WeaponBase.h"

namespace Project {

namespace {

using Vorn::Extensions::Vibrations::Vibration;

constexpr float HEADSHOT_EFFECT_DURATION = 0.5f;
// A toppling pedestal or pillar takes a while to land on whoever stands below: the battle waits up
// to this long for it, and never longer.
constexpr float FALLING_OBSTACLE_WAIT = 3.0f;

template <class T>
bool Contains(const std::vector<Platform::Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [item](const Platform::Ref<T>& r) { return r.Get() == item; });
}

Platform::Rigidbody* BodyOf(const Platform::Collider* collider) {
  return collider ? collider->AttachedRigidbody() : nullptr;
}

class EventHandling {
 public:
  EventHandling(CounterThrowHits& hits, BattleEventRules& rules) : _hits(hits), _rules(rules) {}

  void WeaponHitActor(WeaponBase* weapon, Enemy* enemy, Hostage* hostage, Platform::Collider* collider, bool spent);
  void WeaponHitObstacle(WeaponBase* weapon, ObstacleBase* obstacle);
  void ObstacleHitActor(ObstacleBase* source, Enemy* enemy, Hostage* hostage);

 private:
  // Counted already for this throw, or stopped since (and so counted when it stopped).
  bool HasLanded(const WeaponBase* weapon) const;
  void Land(WeaponBase* weapon);
  void DamageEnemy(Enemy& enemy, int damage, Platform::Rigidbody* rigidBody);
  void HitHostage(Hostage& hostage, Platform::Rigidbody* rigidBody);
  void PlayHeadShot(const Enemy& enemy);

  CounterThrowHits& _hits;
  BattleEventRules& _rules;
};

bool EventHandling::HasLanded(const WeaponBase* weapon) const {
  if (!weapon) return false;
  // A weapon that has stopped has landed already, perhaps in an earlier throw whose list is gone:
  // its late expiry must not count for the throw now in the air, or that throw would be taken as
  // landed before it had.
  return !weapon->IsShotFromPlayer() || Contains(_hits.hitWeapons, weapon);
}

void EventHandling::Land(WeaponBase* weapon) {
  if (weapon) _hits.hitWeapons.emplace_back(weapon);
  _hits.waitWeaponHitCount -= 1;
}

void EventHandling::WeaponHitActor(WeaponBase* weapon, Enemy* enemy, Hostage* hostage, Platform::Collider* collider,
                                   bool spent) {
  const bool penetration = weapon && weapon->IsPenetration();
  // A weapon lands once. A penetrating one flies on through what it hits and lands when its flight
  // ends. A weapon already gone still lands, or the battle would wait for it forever.
  if (!penetration || spent) {
    if (HasLanded(weapon)) return;
    Land(weapon);
  }

  bool hit = false;
  if (!enemy || enemy->IsBeated()) {
    if (hostage) HitHostage(*hostage, BodyOf(collider));
  } else if (!_hits.hitEnemies.count(enemy->InstanceId())) {
    _hits.hitEnemies.emplace(enemy->InstanceId(), Platform::Ref<Enemy>(enemy));
    if (!weapon || !weapon->SoundsItsOwnHit()) SoundManager::Instance().PlaySe(SoundId::EnemyHit);
    const int damage = std::max(1, weapon ? weapon->Damage() : 1);
    if (IngameRule::IsHeadShot(collider) && _rules.HeadShotEffectVisible()) PlayHeadShot(*enemy);
    DamageEnemy(*enemy, IngameRule::CalcHeadShotDamage(damage), BodyOf(collider));
    hit = true;
  }

  if (!weapon || (penetration && !spent)) return;
  // A weapon that hurt someone stays in them for good; an explosive one goes off here.
  weapon->CancelShoot(false, hit, true);
  if (collider) weapon->GetNode()->SetParent(collider->GetNode(), true);
}

void EventHandling::PlayHeadShot(const Enemy& enemy) {
  Vorn::EffectManager* effects = Vorn::EffectManager::Instance();
  if (!effects) return;
  const auto element = effects->PlayPool(EffectId::HEADSHOT, _rules.HeadShotEffectParent(), enemy.GetNode()->Position(),
                                         HEADSHOT_EFFECT_DURATION);
  Platform::Node* node = element ? element->Node() : nullptr;
  if (auto* text = node ? node->GetComponentInChildren<HeadShotEffect>() : nullptr) text->Play(_rules.GameCamera());
}

void EventHandling::WeaponHitObstacle(WeaponBase* weapon, ObstacleBase* obstacle) {
  if (HasLanded(weapon)) return;
  Land(weapon);
  if (!weapon) return;

  const WeaponLanding landing = obstacle ? obstacle->WeaponLandingReaction() : WeaponLandings::PLAIN;
  if (landing.waitForFall)
    _hits.finishWaitTimer =
        std::min(FALLING_OBSTACLE_WAIT, _hits.finishWaitTimer + 3.0f * _rules.FallingObstacleWaitScale());
  if (landing.carryWeapon) weapon->GetNode()->SetParent(obstacle->GetNode(), true);
  // Its flight time runs out as it lies there and it goes: a turn that goes round and round would
  // otherwise heap up weapons (and their bodies) on a crate, each one making every later frame dearer.
  weapon->CancelShoot(landing.requestDestroyImmediate, false, landing.playItemEffect);
}

void EventHandling::ObstacleHitActor(ObstacleBase* source, Enemy* enemy, Hostage* hostage) {
  // An explosion reports itself as no source: it has made its own sound already.
  const ObstacleImpact impact = source ? source->ImpactOnActor() : ObstacleImpact{.playHitFeedback = false};
  if (!enemy || enemy->IsBeated()) {
    if (!hostage || Contains(_hits.hitHostages, hostage)) return;
    if (impact.playHitFeedback) {
      VibrationManager::Instance().Vibrate(Vibration::Type::Short);
      SoundManager::Instance().PlaySe(SoundId::HitObstacle);
    }
    HitHostage(*hostage, nullptr);
    return;
  }
  if (_hits.hitEnemies.count(enemy->InstanceId())) return;
  _hits.hitEnemies.emplace(enemy->InstanceId(), Platform::Ref<Enemy>(enemy));
  // Whatever falls on an enemy or blows up beside him beats him, a bomb only as hard as it is made.
  if (impact.playHitFeedback) {
    VibrationManager::Instance().Vibrate(Vibration::Type::Short);
    SoundManager::Instance().PlaySe(SoundId::HitObstacle);
  }
  DamageEnemy(*enemy, impact.damage, nullptr);
}

void EventHandling::DamageEnemy(Enemy& enemy, int damage, Platform::Rigidbody* rigidBody) {
  enemy.AddDamage(damage, rigidBody);
  if (enemy.IsBeated())
    _rules.OnBeatEnemy(enemy);
  else
    _rules.OnDamageEnemy();
}

void EventHandling::HitHostage(Hostage& hostage, Platform::Rigidbody* rigidBody) {
  if (Contains(_hits.hitHostages, &hostage)) return;
  _hits.hitHostages.emplace_back(&hostage);
  hostage.Beat(rigidBody);
  if (_hits.hitHostages.size() == 1) _rules.OnFirstHostageHit();
}

}  // namespace

void HandleBattleStageEvent(const StageMeshEvent& ev, CounterThrowHits& hits, BattleEventRules& rules) {
  EventHandling handling(hits, rules);
  if (const auto* e = ev.As<StageMeshEvent_OnHitWeaponToEnemy>()) {
    handling.WeaponHitActor(e->srcWeapon.Get(), e->dstEnemy.Get(), nullptr, e->dstCollider.Get(), e->IsWeaponSpent());
  } else if (const auto* h = ev.As<StageMeshEvent_OnHitWeaponToHostage>()) {
    handling.WeaponHitActor(h->srcWeapon.Get(), nullptr, h->dstHostage.Get(), h->dstCollider.Get(), false);
  } else if (const auto* o = ev.As<StageMeshEvent_OnHitWeaponToObstacle>()) {
    handling.WeaponHitObstacle(o->srcWeapon.Get(), o->dstObstacle.Get());
  } else if (const auto* oe = ev.As<StageMeshEvent_OnHitObstacleToEnemy>()) {
    handling.ObstacleHitActor(oe->srcObstacle.Get(), oe->dstEnemy.Get(), nullptr);
  } else if (const auto* oh = ev.As<StageMeshEvent_OnHitObstacleToHostage>()) {
    handling.ObstacleHitActor(oh->srcObstacle.Get(), nullptr, oh->dstHostage.Get());
  }
  // Weapon against weapon means nothing to a battle against enemies.
}

}  // namespace Project
