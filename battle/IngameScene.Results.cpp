// The states that end a section: won, lost to hit points, lost to a hostage hit.
#include "battle/IngameScene.h"
#include "data/IngameRule.h"

namespace Project {

Platform::Routine IngameScene::CoAllBeat() {
  SetState(State::SectionAllBeat);
  co_await Platform::WaitSeconds(IngameRule::ALL_BEAT_TO_WIN_MOTION_TIME);
  if (_state != State::SectionAllBeat) co_return;
  IBattleStage* stage = BattleStage();
  const bool nextSectionExists = stage && _currentSectionId < stage->GetSectionNumber();
  if (nextSectionExists)
    StartRoutine(CoSectionResult());
  else
    StartRoutine(CoStageResult());
}

Platform::Routine IngameScene::CoSectionResult() {
  SetState(State::SectionResult);
  co_await Platform::WaitSeconds(1.0f);
}

Platform::Routine IngameScene::CoStageResult() {
  SetState(State::StageResult);
  co_return;
}

}  // namespace Project
