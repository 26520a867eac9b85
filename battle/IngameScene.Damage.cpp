// Enemy weapons that reach the player: each one costs a hit point, and the last hit point ends the
// section as a catch failure.
#include <fmt/format.h>

#include "battle/IngameScene.h"
#include "platform/device/Log.h"
#include "presentation/SoundManager.h"
#include "presentation/VibrationManager.h"
#include "stage/Enemy.h"
#include "stage/StageMesh.h"
#include "weapons/WeaponBase.h"

namespace Project {

namespace {
using Vorn::Extensions::Vibrations::Vibration;
}  // namespace

void IngameScene::DestroyArrivedWeapon(StageMesh& stage, WeaponBase* weapon) {
  // Whoever threw it: a group beaten with its weapons still in the air hands over to the next group,
  // and its weapons must not go on hurting the player frame after frame.
  for (const auto& ref : stage.AllEnemies()) {
    const Enemy* e = ref.Get();
    if (!e || e->SectionId() != _currentSectionId) continue;
    for (const auto& shot : e->ShotWeapons())
      if (shot.Get() == weapon) {
        stage.DestroyEnemyShootWeapon(_currentSectionId, e->GroupId(), weapon);
        return;
      }
  }
}

int IngameScene::GetWeaponsHitsToPlayer(int& totalShootWeaponNum) {
  totalShootWeaponNum = 0;
  StageMesh* stage = GetStageMesh();
  if (!stage || _enemyShootWeapons.empty()) return 0;
  const int total = stage->GetEnemyShootWeaponsNonAlloc(_currentSectionId, _enemyShootWeapons);
  totalShootWeaponNum = total;
  if (total == static_cast<int>(_enemyShootWeapons.size()) && !_enemyShootWeaponsOverflowWarned) {
    // The buffer is full: count what is really in the air. The weapons beyond it are looked at once
    // the ones in front have arrived or been caught.
    int inFlight = 0;
    for (const auto& ref : stage->AllEnemies()) {
      const Enemy* e = ref.Get();
      if (!e || e->SectionId() != _currentSectionId) continue;
      for (const auto& shot : e->ShotWeapons())
        if (const WeaponBase* w = shot.Get(); w && w->ShootState() == WeaponBase::ShootStateType::ShotFromEnemy)
          ++inFlight;
    }
    if (inFlight > total) {
      _enemyShootWeaponsOverflowWarned = true;
      Platform::Log::Warningf(
          "Section {}: {} enemy weapons are in flight, more than the {} looked at in one frame; the rest wait "
          "for a later frame",
          _currentSectionId, inFlight, total);
    }
  }
  // The arrived ones move to the front, in their order; arrival is by flight time, not by contact.
  int arrived = 0;
  for (int i = 0; i < total; ++i) {
    WeaponBase*& w = _enemyShootWeapons[static_cast<size_t>(i)];
    if (w && w->TimeLeftToPlayer() <= 0.0f) _enemyShootWeapons[static_cast<size_t>(arrived++)] = w;
  }
  return arrived;
}

void IngameScene::UpdatePlayerDamageLogic() {
  int total = 0;
  const int arrived = GetWeaponsHitsToPlayer(total);
  if (arrived == 0) {
    std::fill_n(_enemyShootWeapons.begin(), total, nullptr);
    return;
  }
  StageMesh* stage = GetStageMesh();
  bool failed = false;
  for (int i = 0; i < arrived; ++i) {
    WeaponBase* weapon = _enemyShootWeapons[static_cast<size_t>(i)];
    _playerHp -= 1;
    _enemyBattleData.waitWeaponCatchCount -= 1;
    if (_playerHp <= 0) {
      VibrationManager::Instance().Vibrate(Vibration::Type::Short);
      StartRoutine(CoCatchFailed());
      failed = true;
      break;
    }
    if (stage) DestroyArrivedWeapon(*stage, weapon);
  }
  std::fill_n(_enemyShootWeapons.begin(), total, nullptr);
  if (failed) return;
  if (IngameView* view = _ingameView.Get())
    view->PlayDamageEffect(_playerDamagedHpEffectVisible, _playerHp, _playerMaxHp);
  VibrationManager::Instance().Vibrate(Vibration::Type::Short);
  SoundManager::Instance().PlaySe(SoundId::PlayerDamage);
}

}  // namespace Project
