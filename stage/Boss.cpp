/*
 * Keeps a boss's own hit points, mirrors them on the gauge and throws its bow through the Enemy on
 * the same node. Initialize must come first, since it links the Enemy, the camera and the gauge
 * that the other methods use. The links are looked up on each call, and a missing Enemy or gauge
 * skips its step. Damage only counts down and reports; reaching zero triggers nothing here.
 */
#include "stage/Boss.h"

#include <algorithm>

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/render/Camera.h"
#include "platform/templates/FieldReader.h"
#include "stage/BossHpView.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "weapons/Bow.h"
#include "weapons/WeaponFactory.h"

namespace Project {

void Boss::ReadFields(Platform::FieldReader& fields) {
  fields.ReadEnum("_bossBattleType", _bossBattleType,
                  {{"RapidFire", BossBattleType::RapidFire}, {"CatchAndRapidFire", BossBattleType::CatchAndRapidFire}});
  fields.Read("_maxHp", _maxHp, Platform::AtLeast(1));
  fields.Read("_modeChangeHp", _modeChangeHp, Platform::AtLeast(0));
}

void Boss::Initialize(Platform::Camera* gameCamera, BossHpView* bossHpView) {
  _enemy = GetNode()->GetComponent<Enemy>();
  if (Enemy* enemy = _enemy.Get())
    enemy->SetBoss(this);
  else
    Platform::Log::Warningf("Boss '{}' has no Enemy beside it: it neither fights nor throws.", GetNode()->PathName());
  _gameCamera = gameCamera;
  _bossHpView = bossHpView;
  _hp = _maxHp;
}

void Boss::ShowHpGauge() {
  BossHpView* view = _bossHpView.Get();
  if (!view) return;
  view->GetNode()->SetActive(true);
  view->SetBossData(this);
}

void Boss::HideHpGauge() {
  if (BossHpView* view = _bossHpView.Get()) view->GetNode()->SetActive(false);
}

void Boss::Damage(int damage, bool playMotion) {
  // Negative damage counts as 0, so it cannot heal, and the result stops at 0. With 3 points left,
  // a damage of 5 leaves 0 and a damage of -2 leaves 3.
  _hp = std::max(0, _hp - std::max(0, damage));
  if (BossHpView* view = _bossHpView.Get()) view->SetCurrentHp(_hp);
  if (playMotion)
    if (Enemy* enemy = _enemy.Get()) enemy->PlayDamageMotion();
}

void Boss::ThrowBow() {
  Enemy* enemy = _enemy.Get();
  if (!enemy) return;
  Character* character = enemy->GetCharacter();
  Bow* bow = WeaponFactory::CreateBow(GetNode()->Parent(), character);
  if (bow) {
    Enemy::ShootWeaponCommon(bow, _gameCamera.Get(), WeaponUsage::EnemyAttack, IngameRule::BOSS_BOW_THROW_VELOCITY,
                             1.0f);
    enemy->AddShotWeapon(bow);
  }
  // The thrown bow is a new one, so the bow in the hand is destroyed, even when no new bow could
  // be created.
  if (character) character->RemoteEquippedLeftWeapon();
}

void Boss::RemoveBow() {
  if (Enemy* enemy = _enemy.Get()) enemy->ClearShotWeapons();
}

Enemy* Boss::GetEnemy() const { return _enemy.Get(); }

}  // namespace Project
