// The phase routines of a turn battle and of the boss battle. Each one sets its phase on its first
// step and, on every later frame, ends silently once the state or the phase is no longer its own.
#include <fmt/format.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include "battle/IngameScene.h"
#include "battle/RealtimeEnemyBattleLogic.h"
#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "frame/SceneManager.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/time/Time.h"
#include "stage/CameraFader.h"
#include "stage/Character.h"
#include "stage/IBattleStage.h"
#include "weapons/FirstPersonHand.h"

namespace Project {

namespace {

int CurrentStageId() {
  SceneManager* manager = SceneManager::Instance();
  return manager && manager->CommonData ? manager->CommonData->StageId : 1;
}

}  // namespace

bool IngameScene::RightHandIsThrowing() const {
  const FirstPersonHand* hand = _rightFPHand.Get();
  return hand && hand->IsThrowing();
}

Platform::Routine IngameScene::CoEnemyIntro() {
  SetPhase(PlayingPhase::EnemyIntro);
  _enemyBattleData.waitWeaponThrowCount = _enemyBattleData.waitWeaponCatchCount = _enemyBattleData.enemyCount;
  _enemyBattleData.finishWaitTimer = 0.1f;
  const int section = _currentSectionId;
  const int group = _currentGroupId;
  if (IngameView* view = _ingameView.Get()) {
    view->HideSectionProgress();
    view->Markers().ShowCatchMarkers();
  }
  if (IBattleStage* stageMesh = BattleStage()) {
    // Every group's turn hears the stage through this scene, whoever listened before.
    Platform::Ref<IngameScene> self(this);
    stageMesh->SetStageEventCallback([self](const StageMeshEvent& ev) {
      if (IngameScene* scene = self.Get()) scene->OnEnemyBattleStageEvent(ev);
    });
    stageMesh->StartMoveFloatingObjects();
    const auto onCancelled = [self](Enemy*) {
      // A throw stopped before the release (the thrower hurt or beaten in his wind-up) will never
      // come: the turn must not wait to catch it, or it would wait for good.
      if (IngameScene* scene = self.Get()) {
        scene->_enemyBattleData.waitWeaponThrowCount -= 1;
        scene->_enemyBattleData.waitWeaponCatchCount -= 1;
      }
    };
    const auto onShot = [self](Enemy*) {
      if (IngameScene* scene = self.Get()) scene->_enemyBattleData.waitWeaponThrowCount -= 1;
    };
    stageMesh->PlayLivingEnemiesWeaponMotion(section, group, false, nullptr, onCancelled, onShot);
  }
  IBattleStage* stage = BattleStage();
  if (stage && stage->CountEnemyShootWeapons(section, group) > 0) {
    ChangePhaseToCatchControl();
    co_return;
  }
  while (true) {
    co_await Platform::WaitFrame();
    if (!IsPlayingIn(PlayingPhase::EnemyIntro)) co_return;
    stage = BattleStage();
    if (!stage || stage->CountLivingEnemies(section, group) == 0) {
      ChangePhaseToNextGroup(false);
      co_return;
    }
    if (stage->CountEnemyShootWeapons(section, group) > 0) {
      ChangePhaseToCatchControl();
      co_return;
    }
  }
}

Platform::Routine IngameScene::CoCatchControl() {
  SetPhase(PlayingPhase::CatchControl);
  if (Player* player = _player.Get())
    if (Character* character = player->GetCharacter()) character->PauseAnimation();
  if (IngameView* view = _ingameView.Get()) {
    view->HideGuideHand();
    // The first stages tell a new player what to do.
    if (CurrentStageId() <= IngameRule::HINT_TELOP_VISIBLE_STAGE_ID_MAX) view->ShowTelop(TELOP_TEXT_CATCH_IT);
  }
  _enemyBattleData.weaponCatchFinishedCount = 0;
  while (true) {
    co_await Platform::WaitFrame();
    if (!IsPlayingIn(PlayingPhase::CatchControl)) co_return;
    CheckArrowCatch(false);
    if (_enemyBattleData.weaponCatchFinishedCount > 0) {
      ChangePhaseToCatchPlay();
      co_return;
    }
    if (_enemyBattleData.waitWeaponCatchCount <= 0) {
      // Everything thrown has been caught or has landed: the same group throws again.
      ChangePhaseToNextGroup(true);
      co_return;
    }
    if (_enemyBattleData.enemyCount <= 0) {
      ChangePhaseToNextGroup(false);
      co_return;
    }
  }
}

Platform::Routine IngameScene::CoCatchPlay() {
  SetPhase(PlayingPhase::CatchPlay);
  _counterControlCompleted = false;
  co_await Platform::WaitSeconds(0.05f);
  if (!IsPlayingIn(PlayingPhase::CatchPlay)) co_return;
  if (IngameView* view = _ingameView.Get()) view->HideTelop();
  SetTimeScale(1.0f);
  ChangePhaseToCounterControl();
}

Platform::Routine IngameScene::CoCounterControl() {
  _counterControlCompleted = false;
  SetPhase(PlayingPhase::CounterControl);
  _counterControlTimer = 0.0f;
  while (true) {
    co_await Platform::WaitFrame();
    if (!IsPlayingIn(PlayingPhase::CounterControl)) co_return;
    // Weapons still in the air can be caught while aiming, each adding a marker.
    CheckArrowCatch(false);
    if (_counterControlCompleted) {
      ChangePhaseToCounterPlay();
      co_return;
    }
  }
}

// Started as the counter play begins: the hand throws, and the turn then waits for every thrown
// weapon to land and for the stage to settle before it decides what comes next.
Platform::Routine IngameScene::CoWaitForHitToEnemy() {
  StartCounterThrow();
  while (!_counterThrowReleased) {
    co_await Platform::WaitFrame();
    if (!IsPlayingIn(PlayingPhase::CounterPlay)) co_return;
    // A hand switched off mid-throw never lets go: the weapons leave now instead.
    if (!_counterThrowReleased && !RightHandIsThrowing()) OnCounterThrowRelease(_counterThrowMarkerCount);
  }
  while (_enemyBattleData.waitWeaponHitCount > 0) {
    co_await Platform::WaitFrame();
    if (!IsPlayingIn(PlayingPhase::CounterPlay)) co_return;
  }
  while (_enemyBattleData.finishWaitTimer > 0.0f) {
    _enemyBattleData.finishWaitTimer = std::max(0.0f, _enemyBattleData.finishWaitTimer - LocalDeltaTime());
    co_await Platform::WaitFrame();
  }
  // A failure or a won section while the stage settled has taken the scene elsewhere.
  if (!IsPlayingIn(PlayingPhase::CounterPlay)) co_return;
  if (Player* player = _player.Get()) player->DetachShootWeapons();
  IBattleStage* stageMesh = BattleStage();
  if (IBattleStage* stage = BattleStage()) stage->CheckAndJoinNewEnemies();
  if (_enemyBattleData.enemyCount > 0) {
    if (_enemyBattleData.waitWeaponThrowCount > 0 || _enemyBattleData.waitWeaponCatchCount > 0) {
      if (IngameView* view = _ingameView.Get()) view->Markers().ShowCatchMarkers();
      ChangePhaseToCatchControl();
      co_return;
    }
    if (stageMesh) {
      stageMesh->ReEquipEnemyWeapons(_currentGroupId);
      stageMesh->PlayEnemiesWalking(_currentSectionId);
    }
  }
  ChangePhaseToNextGroup(false);
}

Platform::Routine IngameScene::CoWaitEnemyJoin() {
  while (true) {
    IBattleStage* stage = BattleStage();
    if (stage && stage->CheckAndJoinNewEnemies()) break;
    co_await Platform::WaitFrame();
    if (_state != State::Playing) co_return;
  }
  RotateGroup();
  ChangePhaseToEnemyIntro(true);
}

void IngameScene::WatchSection() {
  if (_watchedSectionId == _currentSectionId) return;
  _watchedSectionId = _currentSectionId;
  StartRoutine(CoSectionWatch(_currentSectionId));
}

// Nothing may hang a section for good: one that is still undecided after two minutes of play, of
// whatever kind, is named in the log with what it was doing. A player who keeps missing is no
// fault, so it is a warning; the bot's reports and the sweeps show it all the same.
Platform::Routine IngameScene::CoSectionWatch(int sectionId) {
  float elapsed = 0.0f;
  while (true) {
    co_await Platform::WaitFrame();
    if (_state != State::Playing || _currentSectionId != sectionId) co_return;
    elapsed += Platform::Time::DeltaTime();
    if (elapsed >= SECTION_STUCK_SECONDS) {
      Platform::Log::Warningf("Stage {} section {}: still not decided after {:.0f} s of play ({})", CurrentStageId(),
                              sectionId, SECTION_STUCK_SECONDS, DescribeBattle());
      co_return;
    }
  }
}

std::string IngameScene::DescribeBattle() const {
  if (const auto* realtime = dynamic_cast<const RealtimeEnemyBattleLogic*>(_battleLogic.get()))
    return fmt::format("real-time battle, group {} attacking, {} enemies left, hit points {}",
                       realtime->CurrentGroupId(), realtime->EnemyCount(), realtime->PlayerHp());
  if (_playingPhase == PlayingPhase::BossIntro || _playingPhase == PlayingPhase::BossControl)
    return fmt::format("boss battle, phase {}, hit points {}", PhaseName(_playingPhase), _playerHp);
  return fmt::format("turn battle, phase {}, group {}, {} of its enemies left, hit points {}", PhaseName(_playingPhase),
                     _currentGroupId, _enemyBattleData.enemyCount, _playerHp);
}

// --- the orbiting camera of the intros, the win and the catch failure ---

void IngameScene::ApplyCameraRotation(const glm::vec3& center, float r, float degree, const glm::vec3& camPosOfs,
                                      const glm::vec3& camLookAtOfs) {
  _currCameraRotationDegree = degree;
  const float rad = glm::radians(degree);
  const glm::vec3 position(center.x + camPosOfs.x + std::cos(rad) * r, center.y + camPosOfs.y,
                           center.z + camPosOfs.z + std::sin(rad) * r);
  const glm::vec3 lookAt = center + camLookAtOfs;
  const glm::vec3 forward = lookAt - position;
  const glm::quat rotation =
      glm::dot(forward, forward) > 1e-12f ? Platform::Math::LookRotation(forward) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  Vorn::TransformDataPR destination;
  destination.position = position;
  destination.rotation = rotation;
  if (CameraFader* fader = _cameraFader.Get())
    fader->SetCameraFadeDestination(destination);
  else if (Platform::Camera* camera = GameCamera())
    camera->GetNode()->SetPositionAndRotation(position, rotation);
}

Platform::Routine IngameScene::CoPlayRotationCamera(glm::vec3 center, float animDuration, float r, float startDegree,
                                                    float endDegree, glm::vec3 camPosOfs, glm::vec3 camLookAtOfs) {
  const State state = _state;
  const PlayingPhase phase = _playingPhase;
  float timer = animDuration;
  while (true) {
    timer = std::max(0.0f, timer - LocalDeltaTime());
    const float t = animDuration > 0.0f ? (animDuration - timer) / animDuration : 1.0f;
    const float degree = startDegree + (endDegree - startDegree) * t;
    if (_state != state || _playingPhase != phase) co_return;
    ApplyCameraRotation(center, r, degree, camPosOfs, camLookAtOfs);
    if (timer <= 0.0f) co_return;
    co_await Platform::WaitFrame();
  }
}

Platform::Routine IngameScene::CoPlayRotationCameraLoop(glm::vec3 center, float animDuration, float rotationVelocity,
                                                        float startDegree) {
  // The camera eases onto the orbit for half a second, then rides it.
  if (CameraFader* fader = _cameraFader.Get())
    fader->PlayCameraFade(0.5f, Vorn::TransformDataPR::FromTransformWorld(fader->Camera() ? fader->Camera()->GetNode()
                                                                                          : fader->GetNode()));
  // A segment of no length would spin here without ever yielding.
  if (animDuration <= 0.0f) animDuration = Platform::Time::FIXED_DELTA_TIME;
  while (true) {
    const float endDegree = startDegree + rotationVelocity * animDuration;
    const int64_t frame = Platform::Time::FrameCount();
    co_await CoPlayRotationCamera(center, animDuration, IngameRule::DEFAULT_ROTATION_CAMERA_R, startDegree, endDegree,
                                  IngameRule::DEFAULT_ROTATION_CAMERA_POSITION_OFFSET,
                                  IngameRule::DEFAULT_ROTATION_CAMERA_LOOKAT_OFFSET);
    startDegree = endDegree;
    // A frame as long as a segment (a slow frame in a window) ends the segment in its first step;
    // without a wait the next one would start in the same frame, and so on for ever.
    if (Platform::Time::FrameCount() == frame) co_await Platform::WaitFrame();
  }
}

}  // namespace Project
