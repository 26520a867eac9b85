/*
 * Derives a stage's settings from its id alone, mixing whole-number steps with straight-line ramps
 * and falling back on the struct's defaults.
 */
#include "tools/stage-builder/DifficultyCurve.h"

#include <algorithm>

namespace StageBuilder {

Difficulty DifficultyOf(int stageId) {
  Difficulty d;
  const float t = static_cast<float>(stageId - 1) / 65.0f;  // 0 on the first stage, 1 on the last
  d.enemyHp = stageId < 10 ? 1 : (stageId < 40 ? 2 : 3);
  d.shootDelayStep = 0.6f - 0.25f * t;
  d.maxGroupSize = std::min(MAX_GROUP_SIZE, 3 + (stageId - 1) / 12);
  d.groupsPerSection = stageId < 4 ? 1 : (stageId < 25 ? 2 : 3);
  // Falls by 0.15 a stage from 14 seconds; the floor first applies at stage 66, where the line
  // gives 5.9.
  if (stageId >= FIRST_REAL_TIME_STAGE)
    d.realTimeWait = std::max(6.0f, 14.0f - 0.15f * static_cast<float>(stageId - 12));
  d.bossHp = 30 + (stageId * 30) / 66;
  d.bossShootInterval = 0.8f - 0.3f * t;
  d.bossBurst = 3 + (stageId >= 30 ? 1 : 0) + (stageId >= 55 ? 1 : 0);
  return d;
}

}  // namespace StageBuilder
