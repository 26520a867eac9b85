#pragma once
// Bookkeeping of one group's turn: who still throws, what is still in the air, what the player's
// throw has already hit. Replaced at every group rotation.
#include "battle/CounterThrowHits.h"
#include "stage/IBattleStage.h"

namespace Project {

class Enemy;

struct EnemyBattleData : CounterThrowHits {
  int enemyCount = 0;
  int waitWeaponThrowCount = 0;
  int waitWeaponCatchCount = 0;
  int weaponCatchFinishedCount = 0;

  // A beaten enemy brings the group's next throw forward, and the turn waits a little longer for it
  // to fall. Without a stage only the counts move.
  void OnBeatEnemy(IBattleStage* stageMesh, int sectionId, int groupId, Enemy* enemy) {
    enemyCount -= 1;
    if (stageMesh) {
      waitWeaponThrowCount = stageMesh->CountShotStandbyEnemies(sectionId, groupId);
      stageMesh->SkipFastestEnemyShootDelay(sectionId, groupId, enemy);
    }
    AddFinishWaitTimer(BEAT_OR_DAMAGE_EXTRA_WAIT);
  }
  void OnDamageEnemy() { AddFinishWaitTimer(BEAT_OR_DAMAGE_EXTRA_WAIT); }
};

}  // namespace Project
