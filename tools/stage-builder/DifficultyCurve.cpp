#include "tools/stage-builder/DifficultyCurve.h"

#include <algorithm>
#include <cstdint>

namespace StageBuilder {
namespace {

// Where the turn sections' enemies start to toughen, and where a third group starts to appear in
// them (every section has it from stage 25 on).
constexpr int TOUGH_FROM = 20;
constexpr int EXTRA_GROUP_FROM = 12;

}  // namespace

Difficulty DifficultyOf(int stageId) {
  Difficulty d;
  const float t = static_cast<float>(stageId - 1) / 65.0f;  // 0 on the first stage, 1 on the last
  // The game takes one hit point off every enemy, so 2 means one throw and 3 means two. Real-time
  // sections keep their own steps; a turn section's enemies toughen by degrees from stage 20 on.
  d.enemyHp = stageId < 10 ? 1 : (stageId < 40 ? 2 : 3);
  d.toughShare = std::clamp(static_cast<float>(stageId - TOUGH_FROM) / (66.0f - TOUGH_FROM), 0.0f, 1.0f);
  d.extraGroupChance =
      std::clamp(static_cast<float>(stageId - EXTRA_GROUP_FROM) / (25.0f - EXTRA_GROUP_FROM), 0.0f, 1.0f);
  d.shootDelayStep = 0.6f - 0.25f * t;
  d.maxGroupSize = std::min(MAX_GROUP_SIZE, 3 + (stageId - 1) / 12);
  d.groupsPerSection = stageId < 4 ? 1 : (stageId < 25 ? 2 : 3);
  if (stageId >= FIRST_REAL_TIME_STAGE)
    d.realTimeWait = std::max(6.0f, 14.0f - 0.15f * static_cast<float>(stageId - 12));
  d.bossHp = 30 + (stageId * 30) / 66;
  d.bossShootInterval = 0.8f - 0.3f * t;
  // The archer looses his volley 0.6 s into his wind-up and the player's arrow needs about 1.1 s from
  // the touch to reach him, so below 0.8 s a player who answers the fight's start in a third of a
  // second takes the whole first volley (and the archer's bursts are as many as the hit points). His
  // curve rises through his hit points and the size of his volleys instead.
  d.rapidFireBossShootInterval = 0.85f - 0.05f * t;
  d.bossBurst = 3 + (stageId >= 30 ? 1 : 0) + (stageId >= 55 ? 1 : 0);
  return d;
}

int TurnEnemyHp(const Difficulty& d, std::string_view who) {
  if (d.toughShare <= 0.0f) return d.enemyHp == 1 ? 1 : 2;
  // FNV-1a of the name, as a fraction of one.
  uint32_t h = 2166136261u;
  for (const char c : who) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  const float share = static_cast<float>(h >> 8) / 16777216.0f;
  return 2 + (share < d.toughShare ? 1 : 0);
}

}  // namespace StageBuilder
