// The phase routines of a turn battle and of the boss battle. Each one sets its phase on its first
// step and, on every later frame, ends silently once the state or the phase is no longer its own.
#include "battle/IngameScene.h"

namespace Project {

Platform::Routine IngameScene::CoEnemyIntro() {
  SetPhase(PlayingPhase::EnemyIntro);
  _enemyBattleData.waitWeaponThrowCount = _enemyBattleData.waitWeaponCatchCount = _enemyBattleData.enemyCount;
  _enemyBattleData.finishWaitTimer = 0.1f;
  const int section = _currentSectionId;
  const int group = _currentGroupId;
  IBattleStage* stage = BattleStage();
  if (stage && stage->CountEnemyShootWeapons(section, group) > 0) {
    ChangePhaseToCatchControl();
    co_return;
  }
  while (true) {
    co_await Platform::WaitFrame();
    if (!IsPlayingIn(PlayingPhase::EnemyIntro)) co_return;
    stage = BattleStage();
    if (!stage || stage->CountLivingEnemies(section, group) == 0) {
      ChangePhaseToNextGroup(false);
      co_return;
    }
    if (stage->CountEnemyShootWeapons(section, group) > 0) {
      ChangePhaseToCatchControl();
      co_return;
    }
  }
}

Platform::Routine IngameScene::CoCatchControl() {
  SetPhase(PlayingPhase::CatchControl);
  _enemyBattleData.weaponCatchFinishedCount = 0;
  while (true) {
    co_await Platform::WaitFrame();
    if (!IsPlayingIn(PlayingPhase::CatchControl)) co_return;
    IBattleStage* stage = BattleStage();
    if (!stage || stage->CountLivingEnemies(_currentSectionId, _currentGroupId) == 0) {
      ChangePhaseToNextGroup(false);
      co_return;
    }
    if (_enemyBattleData.weaponCatchFinishedCount > 0) {
      ChangePhaseToCatchPlay();
      co_return;
    }
    if (_enemyBattleData.waitWeaponThrowCount <= 0 && _enemyBattleData.waitWeaponCatchCount <= 0) {
      ChangePhaseToNextGroup(true);
      co_return;
    }
  }
}

Platform::Routine IngameScene::CoCatchPlay() {
  SetPhase(PlayingPhase::CatchPlay);
  co_await Platform::WaitSeconds(0.05f);
  if (!IsPlayingIn(PlayingPhase::CatchPlay)) co_return;
  ChangePhaseToCounterControl();
}

Platform::Routine IngameScene::CoCounterControl() {
  SetPhase(PlayingPhase::CounterControl);
  _counterControlTimer = 0.0f;
  _counterControlCompleted = false;
  while (true) {
    co_await Platform::WaitFrame();
    if (!IsPlayingIn(PlayingPhase::CounterControl)) co_return;
    if (_counterControlCompleted) {
      ChangePhaseToCounterPlay();
      co_return;
    }
  }
}

Platform::Routine IngameScene::CoWaitForHitToEnemy() {
  while (true) {
    co_await Platform::WaitFrame();
    if (!IsPlayingIn(PlayingPhase::CounterPlay)) co_return;
    if (_enemyBattleData.waitWeaponHitCount > 0) continue;
    _enemyBattleData.finishWaitTimer = std::max(0.0f, _enemyBattleData.finishWaitTimer - LocalDeltaTime());
    if (_enemyBattleData.finishWaitTimer > 0.0f) continue;
    if (_enemyBattleData.waitWeaponThrowCount > 0 || _enemyBattleData.waitWeaponCatchCount > 0)
      ChangePhaseToCatchControl();
    else
      ChangePhaseToNextGroup(false);
    co_return;
  }
}

Platform::Routine IngameScene::CoWaitEnemyJoin() {
  while (true) {
    IBattleStage* stage = BattleStage();
    if (stage && stage->CheckAndJoinNewEnemies()) break;
    co_await Platform::WaitFrame();
    if (_state != State::Playing) co_return;
  }
  RotateGroup();
  ChangePhaseToEnemyIntro(true);
}

Platform::Routine IngameScene::CoBossIntro() {
  SetPhase(PlayingPhase::BossIntro);
  co_await Platform::WaitFrame();
  if (!IsPlayingIn(PlayingPhase::BossIntro)) co_return;
  StartRoutine(CoBossControl());
}

Platform::Routine IngameScene::CoBossControl() {
  SetPhase(PlayingPhase::BossControl);
  // The boss fight polls its own end; it holds here while the boss stands.
  while (IsPlayingIn(PlayingPhase::BossControl)) co_await Platform::WaitFrame();
}

// --- per-frame drag work of the phases ---

void IngameScene::UpdateCatchMarkerDrag() {}
void IngameScene::UpdateCounterMarkerDrag() {}
void IngameScene::UpdateCounterHandDrag() {}
void IngameScene::UpdatePlayerDamageLogic() {}
bool IngameScene::RightHandIsThrowing() const { return false; }

}  // namespace Project
