// What the boss fight makes of stage events: the player's weapons that reach the boss (a hurt boss
// keeps them stuck in it) and the boss's weapons shot down in mid-air. Hostages and obstacles take no
// part in a boss fight; every other event is ignored.
#include <glm/geometric.hpp>

#include "battle/BossBattle.h"
#include "battle/EnemyBattleData.h"
#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/physics/Collider.h"
#include "presentation/EffectId.h"
#include "presentation/SoundManager.h"
#include "stage/Boss.h"
#include "stage/Enemy.h"
#include "stage/Player.h"
#include "vorn/effects/EffectManager.h"
#include "weapons/WeaponBase.h"

namespace Project {

namespace {
constexpr float BOSS_DAMAGE_SPARK_SECONDS = 1.0f;
}  // namespace

void BossBattle::OnStageEvent(const StageMeshEvent& ev) {
  if (const auto* hit = ev.As<StageMeshEvent_OnHitWeaponToEnemy>()) {
    OnHitWeaponToEnemy(*hit);
  } else if (const auto* shotDown = ev.As<StageMeshEvent_OnHitWeaponToWeapon>()) {
    OnHitWeaponToWeapon(*shotDown);
  }
}

void BossBattle::DestroyPlayerWeapon(WeaponBase* weapon) const {
  if (Player* player = _host->GetPlayer()) player->DestroyShootWeapon(weapon);
}

void BossBattle::OnHitWeaponToEnemy(const StageMeshEvent_OnHitWeaponToEnemy& ev) {
  using Mode = BossBattleData::Mode;
  WeaponBase* weapon = ev.srcWeapon.Get();
  Enemy* enemy = ev.dstEnemy.Get();
  Platform::Collider* collider = ev.dstCollider.Get();
  Boss* boss = GetBoss();
  const Mode mode = _data.currentMode;
  // Weapons keep the consumer they were thrown with: one landing after the fight changes nothing.
  bool counts = !_isOver && weapon && enemy && boss && enemy == _data.BossEnemy();
  if (mode == Mode::RapidFire)
    counts = counts && _data.bossDamageEffectTimer <= 0.0f;
  else if (mode != Mode::Catch)
    counts = false;

  if (counts) {
    _data.bossDamageEffectTimer = BossBattleData::BOSS_DAMAGE_EFFECT_DURATION;
    bool playMotion = true;
    if (mode == Mode::Catch) {
      // The hit that reaches the mode change leaves the boss to its knockdown, not its flinch.
      const int hpAfter = boss->Hp() - 1;
      playMotion = !enemy->IsDamaged() && ((hpAfter > 0 && hpAfter > boss->ModeChangeHp()) || hpAfter <= 0);
    }
    boss->Damage(1, playMotion);
    Platform::Log::Debugf("Boss hit: {} hit points left", boss->Hp());
    Platform::Node* weaponNode = weapon->GetNode();
    if (Vorn::EffectManager* effects = Vorn::EffectManager::Instance())
      effects->PlayPool(EffectId::BOSS_DAMAGE_SPARK, _host->SceneNode(), weaponNode->Position(),
                        BOSS_DAMAGE_SPARK_SECONDS);
    // The weapon stays stuck where it struck, riding the boss's body from now on.
    weapon->CancelShoot(/*requestDestroyImmediate=*/false, /*stopLifeTimeCount=*/true, /*playItemEffect=*/false);
    if (collider) weaponNode->SetParent(collider->GetNode(), /*worldPositionStays=*/true);
    if (!weapon->SoundsItsOwnHit()) SoundManager::Instance().PlaySe(SoundId::EnemyHit);
  } else if (weapon) {
    DestroyPlayerWeapon(weapon);
  }
  if (mode == Mode::Catch) _host->BattleData().waitWeaponHitCount -= 1;
}

void BossBattle::OnHitWeaponToWeapon(const StageMeshEvent_OnHitWeaponToWeapon& ev) {
  if (_isOver || _data.currentMode != BossBattleData::Mode::RapidFire) return;
  WeaponBase* arrow = ev.srcWeapon.Get();
  WeaponBase* other = ev.dstWeapon.Get();
  if (!arrow || !other || other->ShootState() != WeaponBase::ShootStateType::ShotFromEnemy) return;
  const glm::vec3 from = arrow->GetNode()->Position();
  const glm::vec3 to = other->GetNode()->Position();
  _host->PlayCatchEffect((from + to) * 0.5f, _host->SceneNode());
  // No longer the boss's: it neither reaches the player nor counts as in flight.
  if (Enemy* enemy = _data.BossEnemy()) enemy->DetachShootWeapon(other);
  const glm::vec3 away = to - from;
  const glm::vec3 direction = glm::dot(away, away) > 1e-12f ? glm::normalize(away) : glm::vec3(0.0f, 0.0f, 1.0f);
  other->BlowOff(direction * IngameRule::BOSS_CONTROL_BLOW_OFF_SPEED);
  DestroyPlayerWeapon(arrow);
  SoundManager::Instance().PlaySe(SoundId::BlowOff);
  ++_shotDownCount;
  Platform::Log::Debugf("Boss weapon shot down");
}

}  // namespace Project
