#pragma once
// What each authored stage is about, in words a designer reads: its setting, the weapon it
// introduces, and per section the groups of enemies (one weapon id per enemy), the hostages, the
// obstacles, the parachutes, whether it is fought in real time, how the player gets there (a turn,
// a jump) and the boss. Layout in space is StagesCommand's business; this is the content plan.
#include <string>
#include <vector>

#include "tools/stage-builder/DifficultyCurve.h"
#include "tools/stage-builder/Scenery.h"
#include "tools/stage-builder/StagePlan.h"

namespace StageBuilder {

// Things a section places beside its enemies.
enum class Feature {
  SoftPillar,      // a straw screen in front of an enemy: throw through it
  HardPillar,      // crates beside an enemy: throw around them
  PolePedestal,    // a slab on two poles over an enemy: knock a pole out and it falls on him
  RopePedestal,    // a weight on a gantry beside the group
  Barrel,          // an explosive barrel among the group: shoot it
  HangingBomb,     // a bomb above the group: shoot it
  EnemyParachute,  // an enemy drops in and joins as a new group
  CrateParachute,  // a crate drops in front of the group
  BombParachute,   // a bomb drops in front of the group
};

struct GroupDesign {
  std::vector<int> weaponIds;  // one enemy each
};

struct SectionDesign {
  int sectionId = 0;
  int battleVersion = 1;
  float enemyWait = 30.0f;  // only authored on real-time sections
  double turnInDeg = 0.0;   // the player's facing here, relative to the previous section's
  bool jumpIn = false;      // the way here crosses a stream with a jump
  std::vector<GroupDesign> groups;
  int hostages = 0;
  std::vector<Feature> features;
  BossKind boss = BossKind::None;
};

struct StageDesign {
  int stageId = 0;
  Setting setting = Setting::Meadow;
  std::string note;  // one line on what the stage is for
  Difficulty difficulty;
  std::vector<SectionDesign> sections;
};

struct WeaponArrival {
  int stageId;
  int weaponId;
  const char* name;
};

// The weapons in the order they arrive, each with the first stage it is thrown on.
const std::vector<WeaponArrival>& WeaponArrivals();
// The designs of stages 1..STAGE_COUNT, following BuildStagePlans() section for section.
std::vector<StageDesign> BuildStageDesigns();

}  // namespace StageBuilder
