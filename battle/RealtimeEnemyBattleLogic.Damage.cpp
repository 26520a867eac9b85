// What reaches the player and what the player's throws meet in a real-time battle: the shared steps,
// on this battle's own hit points and counters.
#include "battle/RealtimeEnemyBattleLogic.h"
#include "battle/IngameScene.h"
#include "battle/PlayerDamageStep.h"
#include "stage/CameraFader.h"
#include "stage/Enemy.h"
#include "stage/IBattleStage.h"

namespace Project {

void RealtimeEnemyBattleLogic::UpdatePlayerDamage() {
  IngameScene* controller = Controller();
  if (!controller) {
    SettleStaleCounters(0, false);
    return;
  }
  int total = 0;
  const int arrived = controller->GetWeaponsHitsToPlayer(total);
  const PlayerDamage damage = ApplyArrivedWeapons(Stage(), Section(), controller->ArrivedEnemyWeapons(arrived),
                                                  _playerHp, _waitWeaponCatchCount);
  controller->ClearArrivedEnemyWeapons();
  // At the last hit point the end test of this frame ends the battle; no damage effect before it.
  if (!damage.fatal && damage.hits > 0)
    PlayPlayerDamageFeedback(View(), _param.playerDamagedHpEffectVisible, _playerHp, _playerMaxHp);
  SettleStaleCounters(total, total < static_cast<int>(controller->EnemyShootWeaponCapacity()));
}

void RealtimeEnemyBattleLogic::OnEnemyBattleStageEvent(const StageMeshEvent& ev) {
  HandleBattleStageEvent(ev, _hits, *this);
}

void RealtimeEnemyBattleLogic::OnBeatEnemy(Enemy& enemy) { OnBeatEnemy(_currentGroupId, enemy); }

void RealtimeEnemyBattleLogic::OnBeatEnemy(int groupId, Enemy& enemy) {
  // Only the section's own enemies are waited for; a stray one elsewhere must not end the battle early.
  if (enemy.SectionId() != Section()) {
    OnDamageEnemy();
    return;
  }
  _enemyCount -= 1;
  if (IBattleStage* stage = Stage()) stage->SkipFastestEnemyShootDelay(Section(), groupId, &enemy);
  _hits.AddFinishWaitTimer(CounterThrowHits::BEAT_OR_DAMAGE_EXTRA_WAIT);
}

void RealtimeEnemyBattleLogic::OnDamageEnemy() {
  _hits.AddFinishWaitTimer(CounterThrowHits::BEAT_OR_DAMAGE_EXTRA_WAIT);
}

Platform::Node* RealtimeEnemyBattleLogic::HeadShotEffectParent() const { return _commonParam.stageParentTrans.Get(); }

Platform::Camera* RealtimeEnemyBattleLogic::GameCamera() const {
  const CameraFader* fader = _commonParam.cameraFader.Get();
  return fader ? fader->Camera() : nullptr;
}

}  // namespace Project
