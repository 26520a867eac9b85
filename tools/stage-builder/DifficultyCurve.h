#pragma once
// How hard a stage is, as a handful of numbers that rise smoothly with the stage id: the designs read
// them instead of repeating magic numbers, so the whole curve can be retuned in one place.
#include <string_view>

namespace StageBuilder {

struct Difficulty {
  int enemyHp = 1;
  // In a turn section: the share of enemies with a hit point more than 2 (from stage 10 on), and
  // the chance that a section before stage 25 holds a third group. Both rise by degrees, so the
  // number of weapons a section throws grows from stage to stage instead of doubling on one of them.
  float toughShare = 0.0f;
  float extraGroupChance = 0.0f;
  float shootDelayStep = 0.6f;  // seconds between the throws of one group's enemies
  int maxGroupSize = 1;         // never above MAX_GROUP_SIZE
  int groupsPerSection = 1;
  float realTimeWait = 0.0f;  // wait after a counter throw in a real-time section; 0 = none yet
  int bossHp = 30;
  // Seconds from one throw of the boss to his next wind-up: of the boss who is caught, and of the
  // archer met with rapid fire, whose first volley must leave a player time for the first arrow.
  float bossShootInterval = 0.8f;
  float rapidFireBossShootInterval = 0.85f;
  int bossBurst = 3;  // weapons in one throw
};

constexpr int MAX_GROUP_SIZE = 6;
// The first stage whose sections may be fought in real time.
constexpr int FIRST_REAL_TIME_STAGE = 12;

Difficulty DifficultyOf(int stageId);
// The hit points of the enemy of a turn section named who ("S3_G2_E1"): enemyHp, or one more for a
// share toughShare of them, picked by name so that a stage's layout does not move them about.
int TurnEnemyHp(const Difficulty& d, std::string_view who);

}  // namespace StageBuilder
