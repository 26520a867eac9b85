#pragma once
// How hard a stage is, as a handful of numbers that rise smoothly with the stage id: the designs read
// them instead of repeating magic numbers, so the whole curve can be retuned in one place.
namespace StageBuilder {

struct Difficulty {
  int enemyHp = 1;
  float shootDelayStep = 0.6f;  // seconds between the throws of one group's enemies
  int maxGroupSize = 1;         // never above MAX_GROUP_SIZE
  int groupsPerSection = 1;
  float realTimeWait = 0.0f;  // wait after a counter throw in a real-time section; 0 = none yet
  int bossHp = 30;
  float bossShootInterval = 0.8f;  // seconds between the throws of one burst
  int bossBurst = 3;
};

constexpr int MAX_GROUP_SIZE = 6;
// The first stage whose sections may be fought in real time.
constexpr int FIRST_REAL_TIME_STAGE = 12;

Difficulty DifficultyOf(int stageId);

}  // namespace StageBuilder
