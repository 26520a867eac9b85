#pragma once
#include <vector>

namespace StageBuilder {

// The shape of every authored stage: how many sections it has, which of them holds a boss and what
// each pays. The stage table and, later, the stage templates are both written from this one plan,
// so they cannot disagree.
// The two bosses take turns: the rapid-fire archer first, then the axeman who must be caught.
enum class BossKind { None = 0, RapidFire = 1, CatchAndRapidFire = 2 };

struct SectionPlan {
  int sectionId = 0;
  int coin = 0;
  bool hasBoss = false;
  BossKind bossKind = BossKind::None;
};

struct StagePlan {
  int stageId = 0;
  std::vector<SectionPlan> sections;
};

// Number of authored stages; past it the game replays random layouts.
constexpr int STAGE_COUNT = 66;

// The plan of stages 1..STAGE_COUNT, in order.
std::vector<StagePlan> BuildStagePlans();

}  // namespace StageBuilder
