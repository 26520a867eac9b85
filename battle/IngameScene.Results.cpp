// The states that end a section: won, lost to hit points, lost to a hostage hit.
#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "frame/SceneManager.h"
#include "stage/Character.h"
#include "stage/StageMesh.h"

namespace Project {

Platform::Routine IngameScene::CoAllBeat() {
  SetState(State::SectionAllBeat);
  if (auto* stageMesh = dynamic_cast<StageMesh*>(_stageMesh.Get())) stageMesh->UnsetStageEventCallback();
  co_await Platform::WaitSeconds(IngameRule::ALL_BEAT_TO_WIN_MOTION_TIME);
  if (_state != State::SectionAllBeat) co_return;
  IBattleStage* stage = BattleStage();
  const int next = _currentSectionId + 1;
  if (stage && stage->GetSectionData(next)) {
    StartRoutine(CoSectionResult(next));
    co_return;
  }
  HideFPHands();
  if (auto* stageMesh = dynamic_cast<StageMesh*>(_stageMesh.Get());
      stageMesh && stageMesh->PlayHostagesWinAnimation(_currentSectionId))
    co_await Platform::WaitSeconds(IngameRule::HOSTAGE_WIN_MOTION_WAIT);
  if (_state != State::SectionAllBeat) co_return;
  if (Player* player = _player.Get()) {
    player->ShowMesh();
    if (Character* character = player->GetCharacter()) character->ResumeAnimation();
    player->PlayWinMotion();
  }
  StartRoutine(CoStageResult());
}

Platform::Routine IngameScene::CoSectionResult(int nextSectionId) {
  SetState(State::SectionResult);
  co_await Platform::WaitSeconds(1.0f);
  if (_state != State::SectionResult) co_return;
  HideFPHands();
  if (auto* stageMesh = dynamic_cast<StageMesh*>(_stageMesh.Get());
      stageMesh && stageMesh->PlayHostagesWinAnimation(_currentSectionId))
    co_await Platform::WaitSeconds(IngameRule::HOSTAGE_WIN_MOTION_WAIT);
  if (_state != State::SectionResult) co_return;
  SceneManager* manager = SceneManager::Instance();
  CommonData* data = manager ? manager->CommonData.get() : nullptr;
  const int startCoins = data ? data->CoinNumber : 0;
  const int64_t sectionCoins = _currentStageData ? _currentStageData->coin : 0;
  const int endCoins =
      static_cast<int>(std::min<int64_t>(startCoins + std::max<int64_t>(0, sectionCoins), IngameRule::COIN_NUMBER_MAX));
  IngameView* view = _ingameView.Get();
  if (view) view->ShowClearResultEffect();
  // The present box opens here once it is built; the section's coins are credited by the travel.
  SetState(State::Playing);
  if (view) {
    view->PlayCoinEffect(startCoins, endCoins);
    view->HideClearResultEffect();
  }
  ShowFPHands();
  ChangeSection(nextSectionId, true);
}

Platform::Routine IngameScene::CoStageResult() {
  SetState(State::StageResult);
  co_return;
}

}  // namespace Project
