// Enemy weapons that reach the player in a turn battle: each one costs a hit point, and the last
// hit point ends the section as a catch failure.
#include "battle/IngameScene.h"
#include "presentation/VibrationManager.h"
#include "stage/IBattleStage.h"

namespace Project {

int IngameScene::GetWeaponsHitsToPlayer(int& totalShootWeaponNum) {
  totalShootWeaponNum = 0;
  const IBattleStage* stage = BattleStage();
  return stage ? _arrivedWeapons.Collect(*stage, _currentSectionId, totalShootWeaponNum) : 0;
}

void IngameScene::UpdatePlayerDamageLogic() {
  int total = 0;
  const int arrived = GetWeaponsHitsToPlayer(total);
  const PlayerDamage damage = ApplyArrivedWeapons(BattleStage(), _currentSectionId, _arrivedWeapons.Arrived(arrived),
                                                  _playerHp, _enemyBattleData.waitWeaponCatchCount);
  _arrivedWeapons.Clear();
  if (damage.fatal) {
    VibrationManager::Instance().Vibrate(Vorn::Extensions::Vibrations::Vibration::Type::Short);
    StartRoutine(CoCatchFailed());
  } else if (damage.hits > 0) {
    PlayPlayerDamageFeedback(_ingameView.Get(), _playerDamagedHpEffectVisible, _playerHp, _playerMaxHp);
  }
}

}  // namespace Project
