#include "tools/stage-builder/StagePlan.h"

namespace StageBuilder {
namespace {

// The first stages are short so a new player sees a whole stage quickly; the later ones settle at
// five sections.
int SectionCount(int stageId) {
  if (stageId <= 3) return 3;
  if (stageId <= 20) return 4;
  return 5;
}

// Every fifth stage ends with a boss, and so does the last authored one.
bool EndsWithBoss(int stageId) { return stageId % 5 == 0 || stageId == STAGE_COUNT; }

// Section pay rises a little every five stages; beating a boss pays double.
constexpr int BASE_SECTION_COIN = 20;
constexpr int SECTION_COIN_STEP = 5;
constexpr int STAGES_PER_COIN_STEP = 5;
constexpr int BOSS_COIN_FACTOR = 2;

int SectionCoin(int stageId, bool hasBoss) {
  const int coin = BASE_SECTION_COIN + SECTION_COIN_STEP * ((stageId - 1) / STAGES_PER_COIN_STEP);
  return hasBoss ? coin * BOSS_COIN_FACTOR : coin;
}

}  // namespace

std::vector<StagePlan> BuildStagePlans() {
  std::vector<StagePlan> plans;
  plans.reserve(STAGE_COUNT);
  int bossesSoFar = 0;
  for (int stageId = 1; stageId <= STAGE_COUNT; ++stageId) {
    StagePlan plan;
    plan.stageId = stageId;
    const int count = SectionCount(stageId);
    for (int sectionId = 1; sectionId <= count; ++sectionId) {
      const bool hasBoss = sectionId == count && EndsWithBoss(stageId);
      BossKind kind = BossKind::None;
      if (hasBoss) kind = (bossesSoFar++ % 2 == 0) ? BossKind::RapidFire : BossKind::CatchAndRapidFire;
      plan.sections.push_back({sectionId, SectionCoin(stageId, hasBoss), hasBoss, kind});
    }
    plans.push_back(std::move(plan));
  }
  return plans;
}

}  // namespace StageBuilder
