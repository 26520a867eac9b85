// After a section is decided: the win of a section and of the stage with their results, the review
// prompt and the move to the next stage, the lose screen and its retry.
#include "battle/IngameScene.h"
#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "stage/Character.h"
#include "stage/IBattleStage.h"
#include "vorn/extensions/storereview/StoreReview.h"

namespace Project {

namespace {

constexpr const char* INGAME_SCENE_NAME = "Ingame";
constexpr float SECTION_RESULT_WAIT = 1.0f;
constexpr float STAGE_RESULT_AUTO_ADVANCE_TIME = 3.0f;

}  // namespace

Platform::Routine IngameScene::CoAllBeat() {
  // A section is decided once: a second report of the win, or a win after the loss, changes nothing.
  if (_state != State::Playing) co_return;
  SetState(State::SectionAllBeat);
  if (IBattleStage* stageMesh = BattleStage()) stageMesh->UnsetStageEventCallback();
  _results.OnFirebaseStageClear(ResultsFlow::STAGE_WON);
  co_await Platform::WaitSeconds(IngameRule::ALL_BEAT_TO_WIN_MOTION_TIME);
  if (_state != State::SectionAllBeat) co_return;
  IBattleStage* stage = BattleStage();
  const int next = _currentSectionId + 1;
  if (stage && stage->GetSectionData(next)) {
    StartRoutine(CoSectionResult(next));
    co_return;
  }
  HideFPHands();
  if (IBattleStage* stageMesh = BattleStage(); stageMesh && stageMesh->PlayHostagesWinAnimation(_currentSectionId))
    co_await Platform::WaitSeconds(IngameRule::HOSTAGE_WIN_MOTION_WAIT);
  if (_state != State::SectionAllBeat) co_return;
  Player* player = _player.Get();
  if (player) {
    player->ShowMesh();
    if (Character* character = player->GetCharacter()) character->ResumeAnimation();
    player->PlayWinMotion();
  }
  ChangeStateToStageResult();
  const glm::vec3 center = player ? player->GetNode()->Position() : glm::vec3(0.0f);
  co_await CoPlayRotationCameraLoop(center, IngameRule::WIN_ROTATION_CAMERA_ROTATION_TIME,
                                    IngameRule::DEFAULT_ROTATION_CAMERA_ROTATION_VELOCITY,
                                    IngameRule::DEFAULT_ROTATION_CAMERA_ROTATION_START);
}

Platform::Routine IngameScene::CoSectionResult(int nextSectionId) {
  SetState(State::SectionResult);
  co_await Platform::WaitSeconds(SECTION_RESULT_WAIT);
  if (_state != State::SectionResult) co_return;
  HideFPHands();
  if (IBattleStage* stageMesh = BattleStage(); stageMesh && stageMesh->PlayHostagesWinAnimation(_currentSectionId))
    co_await Platform::WaitSeconds(IngameRule::HOSTAGE_WIN_MOTION_WAIT);
  if (_state != State::SectionResult) co_return;

  const ResultsFlow::Equipment before = _results.CurrentEquipment();
  const int startCoins = _results.CoinNumber();
  // What the section change is about to credit.
  const int endCoins = ResultsFlow::CoinsAfterSection(startCoins, _currentStageData);
  if (IngameView* view = _ingameView.Get()) view->ShowClearResultEffect();

  // The section's coins are credited by the section change, not by the present result.
  ChangeStateToPresentResult(SKIP_SECTION_COINS, [this, nextSectionId, before, startCoins, endCoins] {
    SetState(State::Playing);
    IngameView* view = _ingameView.Get();
    if (view) view->PlayCoinEffect(startCoins, endCoins);
    // The present box may have handed over a new hand, bracelet or arrow.
    const ResultsFlow::Equipment now = _results.CurrentEquipment();
    if (now.handId != before.handId || now.braceletId != before.braceletId) ChangeFPHands(now.handId, now.braceletId);
    if (now.arrowId != before.arrowId)
      if (IBattleStage* stageMesh = BattleStage()) stageMesh->ChangeArrowSkin(now.arrowId);
    if (view) {
      view->HidePresentResult();
      view->HideClearResultEffect();
    }
    ShowFPHands();
    if (view) view->SetPlayingLayout(nextSectionId);
    ChangeSection(nextSectionId, ENTER_BY_TRAVEL);
  });
}

void IngameScene::ChangeStateToStageResult() { StartRoutine(CoStageResult()); }

Platform::Routine IngameScene::CoStageResult() {
  SetState(State::StageResult);
  if (IngameView* view = _ingameView.Get()) view->SetClearResultLayout([this] { ChangeStateToStoreReview(); });
  if (_state != State::StageResult) co_return;  // a clear screen that cannot be tapped went on at once
  // With something still to win from the present box the result moves on by itself; otherwise it
  // waits for the tap.
  if (!_results.StageResultAdvancesByItself()) co_return;
  co_await Platform::WaitSeconds(STAGE_RESULT_AUTO_ADVANCE_TIME);
  ChangeStateToStoreReview();
}

void IngameScene::ChangeStateToStoreReview() {
  // The tap and the automatic advance may both ask; only the first, from the stage result, counts.
  if (_state != State::StageResult) return;
  StartRoutine(CoStoreReview());
}

Platform::Routine IngameScene::CoStoreReview() {
  SetState(State::StoreReview);
  if (_results.IsStoreReviewTurn()) co_await Vorn::Extensions::StoreReviewWrapper_1_5::StoreReview::PopupReviewDialog();
  if (_state != State::StoreReview) co_return;
  if (IngameView* view = _ingameView.Get()) view->HideClearResultTapText();
  ChangeStateToPresentResult(CREDIT_STAGE_COINS, [this] { ToNextStage(); });
}

void IngameScene::ToNextStage() {
  _results.AdvanceToNextStage();
  SetState(State::ToNextScene);
  GotoNextScene(INGAME_SCENE_NAME);
}

void IngameScene::ChangeStateToLoseResult(LoseCause cause) {
  SetState(State::LoseResult);
  _results.OnFirebaseStageClear(ResultsFlow::STAGE_LOST);
  if (IngameView* view = _ingameView.Get()) view->SetLoseResultLayout(cause, [this] { OnRetry(); });
}

void IngameScene::OnRetry() {
  // A second tap while the interstitial or the scene change is under way retries nothing more.
  if (_state != State::LoseResult) return;
  SetState(State::ToNextScene);
  OpenInterstitial(InterstitialType::Retry, [self = Platform::Ref<IngameScene>(this)] {
    IngameScene* scene = self.Get();
    if (!scene) return;
    // The lost section was saved when it started: the reload begins there again, and nothing of it
    // is credited.
    scene->_results.CountRetry();
    scene->GotoNextScene(INGAME_SCENE_NAME);
  });
}

}  // namespace Project
