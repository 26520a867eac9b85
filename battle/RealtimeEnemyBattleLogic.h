#pragma once
// The real-time battle: enemy groups attack one after the other without waiting for the player.
#include "battle/BattleLogicBase.h"
#include "battle/RealtimeEnemyBattleLogicParam.h"

namespace Project {

class RealtimeEnemyBattleLogic : public BattleLogicBase {
 public:
  static constexpr float FINISH_WAIT_TIMER_MAX = 5.0f;
  static constexpr int CATCH_RAYCAST_HIT_NUM = 16;
  static constexpr int OUTLINE_RAYCAST_HIT_MAX = 45;

  RealtimeEnemyBattleLogic(const BattleLogicCommonParam& commonParam, const RealtimeEnemyBattleLogicParam& param);

  const RealtimeEnemyBattleLogicParam& Param() const { return _param; }
  int PlayerHp() const { return _playerHp; }

 protected:
  void OnStart() override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  RealtimeEnemyBattleLogicParam _param;
  int _playerHp = 0;
  int _playerMaxHp = 0;
  int _currentGroupId = 1;
  int _enemyCount = 0;
};

}  // namespace Project
