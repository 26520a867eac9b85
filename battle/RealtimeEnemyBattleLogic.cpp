#include "battle/RealtimeEnemyBattleLogic.h"

#include "stage/IBattleStage.h"

namespace Project {

RealtimeEnemyBattleLogic::RealtimeEnemyBattleLogic(const BattleLogicCommonParam& commonParam,
                                                   const RealtimeEnemyBattleLogicParam& param)
    : BattleLogicBase(commonParam), _param(param) {}

void RealtimeEnemyBattleLogic::OnStart() {
  _playerHp = _param.playerHp;
  _playerMaxHp = _param.playerMaxHp;
  _currentGroupId = 1;
  const auto* stage = dynamic_cast<const IBattleStage*>(_commonParam.stageMesh.Get());
  _enemyCount = stage ? stage->CountLivingEnemiesInSection(_param.currentSectionId) : 0;
}

void RealtimeEnemyBattleLogic::OnExit() {}

void RealtimeEnemyBattleLogic::OnUpdate() {
  // The hand, the groups' attacks and the player's damage update here first; then the end checks.
  if (_playerHp <= 0)
    ExitLogic(BattleLogicChangeCode::CatchFailed);
  else if (_enemyCount == 0)
    ExitLogic(BattleLogicChangeCode::AllBeat);
}

}  // namespace Project
