#pragma once
#include <cstdint>

namespace Project {

// What a battle logic asks the in-game scene to do when it ends.
enum class BattleLogicChangeCode : int32_t {
  TurnEnemyBattle = 0,
  RealtimeEnemyBattle = 1,
  AllBeat = 2,
  CatchFailed = 3,
  HostageRescueFailed = 4,
};

}  // namespace Project
