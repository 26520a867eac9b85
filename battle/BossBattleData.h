#pragma once
// What one boss fight keeps beyond the turn bookkeeping: the fighting mode with its timer, the boss,
// and the short invulnerability that makes a burst of rapid-fire arrows count as one hit.
#include <cstdint>

#include "platform/core/Ref.h"
#include "stage/Boss.h"

namespace Project {

class Enemy;

struct BossBattleData {
  // A boss hurt by an arrow shrugs off the next ones for this long.
  static constexpr float BOSS_DAMAGE_EFFECT_DURATION = 0.5f;

  // Catch: the boss throws and the player catches and throws back. The Catch_ modes are the knockdown
  // sequence that turns a catching fight into rapid fire; RapidFire: the player shoots arrows.
  // The underscores are the names the game's design gives these modes.
  // NOLINTBEGIN(readability-identifier-naming)
  enum class Mode : int32_t {
    Catch = 0,
    Catch_Knockdown = 1,
    Catch_GripBow = 2,
    Catch_Getup = 3,
    Catch_Angry = 4,
    RapidFire = 5,
  };
  // NOLINTEND(readability-identifier-naming)

  Mode currentMode = Mode::RapidFire;
  float modeTimer = 0.0f;
  Platform::Ref<Boss> boss;
  float bossDamageEffectTimer = 0.0f;

  Enemy* BossEnemy() const {
    const Boss* b = boss.Get();
    return b ? b->GetEnemy() : nullptr;
  }
};

}  // namespace Project
