// The two ways to lose a section: the last hit point gone (the camera swings round to show the
// player falling), or a hostage hit (the lose screen at once).
#include "battle/IngameScene.h"
#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "stage/CameraFader.h"
#include "stage/IBattleStage.h"

namespace Project {

namespace {

constexpr float CATCH_FAILED_CAMERA_FADE_TIME = 0.5f;
constexpr float CATCH_FAILED_SWING_TIME = 0.1f;
constexpr float CATCH_FAILED_SWING_END = -86.0f;
constexpr float CATCH_FAILED_LOOP_SEGMENT_TIME = 0.1f;

}  // namespace

bool IngameScene::IsSectionLost() const {
  return _state == State::CatchFailed || _state == State::HostageRescueFailed || _state == State::LoseResult ||
         _state == State::ToNextScene;
}

void IngameScene::HideBattleMarkers() {
  if (_isDraggingMarker) EndMarkerDrag();
  if (IngameView* view = _ingameView.Get()) {
    view->Markers().HideCatchMarkers();
    view->Markers().HideCounterMarkers();
    view->HideGuideHand();
    view->HideTelop();
  }
}

Platform::Routine IngameScene::CoCatchFailed() {
  // A section is lost once: a hit that comes after the first failure changes nothing.
  if (IsSectionLost()) co_return;
  SetState(State::CatchFailed);
  HideBattleMarkers();
  Player* player = _player.Get();
  if (player) player->ShowMesh();
  HideFPHands();
  SetTimeScale(1.0f);

  // The swing starts from wherever the camera is now, eased over half a second.
  if (Platform::Camera* camera = GameCamera())
    _travel.SetCameraDefault(Vorn::TransformDataPR::FromTransformWorld(camera->GetNode()));
  if (CameraFader* fader = _cameraFader.Get())
    fader->PlayCameraFade(CATCH_FAILED_CAMERA_FADE_TIME, _travel.CameraDefault());

  const glm::vec3 center = player ? player->GetNode()->Position() : glm::vec3(0.0f);
  co_await CoPlayRotationCamera(center, CATCH_FAILED_SWING_TIME, IngameRule::DEFAULT_ROTATION_CAMERA_R,
                                IngameRule::DEFAULT_ROTATION_CAMERA_ROTATION_START, CATCH_FAILED_SWING_END,
                                IngameRule::DEFAULT_ROTATION_CAMERA_POSITION_OFFSET,
                                IngameRule::DEFAULT_ROTATION_CAMERA_LOOKAT_OFFSET);
  if (_state != State::CatchFailed) co_return;

  if (IBattleStage* stage = BattleStage()) stage->DestroyEnemyShootWeapons(_currentSectionId, _currentGroupId);
  if ((player = _player.Get())) player->Crash();
  ChangeStateToLoseResult(LoseCause::OutOfHitPoints);
  co_await CoPlayRotationCameraLoop(center, CATCH_FAILED_LOOP_SEGMENT_TIME,
                                    IngameRule::DEFAULT_ROTATION_CAMERA_ROTATION_VELOCITY, _currCameraRotationDegree);
}

Platform::Routine IngameScene::CoHostageRescueFailed() {
  if (IsSectionLost()) co_return;
  SetState(State::HostageRescueFailed);
  HideBattleMarkers();
  SetTimeScale(1.0f);
  if (IBattleStage* stage = BattleStage()) stage->DestroyEnemyShootWeapons(_currentSectionId, _currentGroupId);
  ChangeStateToLoseResult(LoseCause::HostageHit);
  co_return;
}

}  // namespace Project
