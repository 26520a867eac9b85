#include "data/CommonData.h"

#include "data/IngameRule.h"
#include "platform/random/Random.h"

// Where the player goes after the last authored stage.
namespace Project {

void CommonData::CalcRandomStageMeshId() {
  if (StageId <= IngameRule::STAGE_ID_MAX) return;
  // The last authored layout (the upper bound, excluded) is never replayed.
  int draw = 0;
  do {
    draw = Platform::Random::Range(1, IngameRule::STAGE_ID_MAX);
  } while (draw == RandomStageMeshId);
  RandomStageMeshId = draw;
}

}  // namespace Project
