#pragma once
// Bookkeeping of one group's turn: who still throws, what is still in the air, what the player's
// throw has already hit. Replaced at every group rotation.
#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/Ref.h"
#include "stage/StageMesh.h"

namespace Project {

class Enemy;
class Hostage;
class WeaponBase;

struct EnemyBattleData {
  static constexpr float FINISH_WAIT_TIMER_MAX = 5.0f;
  static constexpr float BEAT_OR_DAMAGE_EXTRA_WAIT = 0.25f;

  int enemyCount = 0;
  int waitWeaponThrowCount = 0;
  int waitWeaponCatchCount = 0;
  int weaponCatchFinishedCount = 0;
  int waitWeaponHitCount = 0;
  float finishWaitTimer = 0.1f;
  // What the player's current throw has already met; cleared when the player throws again. Weak,
  // since a weapon or an actor may be gone long before the throw is settled.
  std::vector<Platform::Ref<WeaponBase>> hitWeapons;
  std::map<int, Platform::Ref<Enemy>> hitEnemies;  // by the enemy's instance id
  std::vector<Platform::Ref<Hostage>> hitHostages;

  // A beaten enemy brings the group's next throw forward, and the turn waits a little longer for it
  // to fall. Without a stage only the counts move.
  void OnBeatEnemy(StageMesh* stageMesh, int sectionId, int groupId, Enemy* enemy) {
    enemyCount -= 1;
    if (stageMesh) {
      waitWeaponThrowCount = stageMesh->CountShotStandbyEnemies(sectionId, groupId);
      stageMesh->SkipFastestEnemyShootDelay(sectionId, groupId, enemy);
    }
    AddFinishWaitTimer(BEAT_OR_DAMAGE_EXTRA_WAIT);
  }
  void OnDamageEnemy() { AddFinishWaitTimer(BEAT_OR_DAMAGE_EXTRA_WAIT); }
  void AddFinishWaitTimer(float addValue) {
    finishWaitTimer = std::min(finishWaitTimer + addValue, FINISH_WAIT_TIMER_MAX);
  }
  // A new throw: nothing it meets has been counted yet.
  void ClearHits() {
    hitWeapons.clear();
    hitEnemies.clear();
    hitHostages.clear();
  }
};

}  // namespace Project
