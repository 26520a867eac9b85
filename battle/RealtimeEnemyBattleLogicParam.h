#pragma once

namespace Project {

// Start values of a real-time section, filled in by the in-game scene.
struct RealtimeEnemyBattleLogicParam {
  int currentSectionId = 1;
  float enemyWaitAfterCounterThrow = 30.0f;
  int playerHp = 0;
  int playerMaxHp = 0;
  bool playerDamagedHpEffectVisible = false;
  bool headShotEffectVisible = false;
};

}  // namespace Project
