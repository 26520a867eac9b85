#pragma once
// Bookkeeping of one group's turn: who still throws, what is still in the air, what the player's
// throw has already hit. Replaced at every group rotation.
#include <algorithm>

namespace Project {

struct EnemyBattleData {
  static constexpr float FINISH_WAIT_TIMER_MAX = 5.0f;
  static constexpr float BEAT_OR_DAMAGE_EXTRA_WAIT = 0.25f;

  int enemyCount = 0;
  int waitWeaponThrowCount = 0;
  int waitWeaponCatchCount = 0;
  int weaponCatchFinishedCount = 0;
  int waitWeaponHitCount = 0;
  float finishWaitTimer = 0.1f;

  void OnDamageEnemy() { AddFinishWaitTimer(BEAT_OR_DAMAGE_EXTRA_WAIT); }
  void AddFinishWaitTimer(float addValue) {
    finishWaitTimer = std::min(finishWaitTimer + addValue, FINISH_WAIT_TIMER_MAX);
  }
};

}  // namespace Project
