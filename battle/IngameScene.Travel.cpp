// Entering a section: straight onto its place after loading, or by travelling there from the section
// just won (walking, jumping and turning), and where the camera rig stands relative to the player.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "data/remote/FirebaseController.h"
#include "frame/SceneManager.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "stage/StageMesh.h"
#include "vorn/util/EasingUtility.h"

namespace Project {

namespace {

constexpr float HEAD_BOB_HEIGHT = 0.04f;
constexpr float HEAD_BOB_HALF_WAVES = 3.0f;
constexpr float JUMP_HEIGHT = 2.0f;
constexpr float ARROW_PICKUP_CAMERA_FADE_TIME = 0.5f;

bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

}  // namespace

void IngameScene::OnFirebaseStageStart() {
  const SceneManager* manager = SceneManager::Instance();
  if (!manager || !manager->CommonData) return;
  const CommonData& d = *manager->CommonData;
  FirebaseController::OnStageStart(d.StageId, d.SectionId, d.TotalSectionNumber);
}

void IngameScene::ChangeSection(int sectionId, bool isStageLoaded) {
  _currentSectionId = sectionId;
  if (IngameView* view = _ingameView.Get()) view->SetPlayingLayout(sectionId);
  _playerHp = _playerMaxHp;
  SceneManager* manager = SceneManager::Instance();
  CommonData* data = manager ? manager->CommonData.get() : nullptr;
  if (data) {
    data->SectionId = sectionId;
    if (isStageLoaded) CreditFinishedSection(*data);
  }
  OnFirebaseStageStart();
  if (data) _currentStageData = data->StageDataLoader.Get(data->StageId, sectionId, data->RandomStageMeshId);

  IBattleStage* stage = BattleStage();
  const StageSectionData* authored = stage ? stage->GetSectionData(sectionId) : nullptr;
  Player* player = _player.Get();
  // A section the stage has no record for is fought where the player stands.
  _currentSectionData = authored ? *authored : StageSectionData::Create(player ? player->GetNode() : nullptr);
  _currentSectionContainsBoss = stage && stage->ContainsBoss(sectionId);
  _currentGroupId = 1;
  CreateGroupBattleData();
  auto* stageMesh = dynamic_cast<StageMesh*>(_stageMesh.Get());
  if (stageMesh) stageMesh->AppearSectionObjects(sectionId, isStageLoaded);

  if (isStageLoaded) {
    StartRoutine(CoChangeSection());
    return;
  }
  if (const Platform::Node* place = _currentSectionData.PlayerTrans())
    ApplyPlayerAndCameraTrans(place->Position(), place->Rotation(), _currentSectionContainsBoss);
  if (_currentSectionContainsBoss && _bossBattleType == Project::BossBattleType::RapidFire) {
    ChangeToBossCameraForRapidFire(0.0f);
    if (player) player->EquipArrowForBossBattle();
  }
}

void IngameScene::CreditFinishedSection(CommonData& data) {
  const int64_t coin = _currentStageData ? _currentStageData->coin : 0;
  data.CoinNumber = IngameRule::AddCoinsCapped(data.CoinNumber, coin);
  data.TotalSectionNumber += 1;
  data.SavePlayData();
}

// --- travel ---

Platform::Routine IngameScene::CoChangeSection() {
  _isTravelling = true;
  _travelWithBossCamera = false;
  // The camera leaves any boss or result placement behind the player.
  ApplyPlayerAndCameraTrans(_sectionChangePosition, _sectionChangeRotation, false);
  auto* stageMesh = dynamic_cast<StageMesh*>(_stageMesh.Get());
  const bool rapidFireBoss = _currentSectionContainsBoss && _bossBattleType == Project::BossBattleType::RapidFire;
  if (rapidFireBoss && stageMesh) stageMesh->SetItemGetEventCallback([this](ItemArrow*) { OnArrowPickedUpForBoss(); });

  // A copy: the record (and its jump) stays alive for the whole trip whatever happens to the scene's.
  const StageSectionData section = _currentSectionData;
  const Platform::Node* place = section.PlayerTrans();
  const SectionJumpEventData* jump = section.JumpEvent();
  if (jump && jump->IsComplete()) {
    co_await CoChangeSectionMoveLine(jump->JumpStartTrans(), false, false);
    co_await CoChangeSectionMoveLine(jump->JumpEndTrans(), true, false);
  }
  if (place) co_await CoChangeSectionMoveLine(place, false, true);

  _isTravelling = false;
  _travelWithBossCamera = false;
  if (_currentSectionContainsBoss) {
    if (auto* mesh = dynamic_cast<StageMesh*>(_stageMesh.Get())) mesh->UnsetItemGetEventCallback();
    ChangePhaseToBossIntro();
  } else {
    ChangePhaseToEnemyIntro(true);
  }
}

void IngameScene::OnArrowPickedUpForBoss() {
  // The rest of the way is seen from the boss fight's place behind the player.
  _travelWithBossCamera = true;
  ChangeToBossCameraForRapidFire(ARROW_PICKUP_CAMERA_FADE_TIME);
  if (Player* player = _player.Get()) player->EquipArrowForBossBattle();
  // The rapid-fire marker shows once the boss fight's markers are on the interface.
}

Platform::Routine IngameScene::CoChangeSectionMoveLine(const Platform::Node* dst, bool isJump, bool isTurnAtEnd) {
  // The destination is read now: the leg keeps to where it was asked to go even if the node moves.
  const glm::vec3 src = _sectionChangePosition;
  const glm::vec3 target = dst->Position();
  const glm::quat targetRot = dst->Rotation();
  const glm::vec3 along = target - src;
  if (glm::dot(along, along) > 1e-8f) {
    // Facing the way of travel, pitched along a leg that climbs or drops.
    const glm::quat heading = Platform::Math::LookRotation(glm::normalize(along));
    if (!SameRotation(_sectionChangeRotation, heading))
      co_await CoChangeSectionTurn(src, _sectionChangeRotation, heading);
  }
  if (isJump)
    co_await CoChangeSectionJump(src, target);
  else
    co_await CoChangeSectionWalk(src, target);
  if (isTurnAtEnd) co_await CoChangeSectionTurn(target, _sectionChangeRotation, targetRot);
}

Platform::Routine IngameScene::CoChangeSectionWalk(glm::vec3 src, glm::vec3 dst) {
  const float duration = glm::length(dst - src) / IngameRule::SECTION_CHANGE_PLAYER_MOVE_SPEED;
  if (duration <= 0.0f) co_return;
  float timer = duration;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - LocalDeltaTime());
    const float u = std::clamp((duration - timer) / duration, 0.0f, 1.0f);
    glm::vec3 position = src + (dst - src) * u;
    // Three half-waves a leg, whatever its length, so the bob always ends at rest.
    position.y += std::sin(u * HEAD_BOB_HALF_WAVES * std::numbers::pi_v<float>) * HEAD_BOB_HEIGHT;
    ApplyTravelStep(position);
    co_await Platform::WaitFrame();
  }
}

Platform::Routine IngameScene::CoChangeSectionJump(glm::vec3 src, glm::vec3 dst) {
  const float duration = IngameRule::SECTION_CHANGE_PLAYER_JUMP_TIME;
  float timer = duration;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - LocalDeltaTime());
    const float u = std::clamp((duration - timer) / duration, 0.0f, 1.0f);
    glm::vec3 position = src + (dst - src) * u;
    position.y += JUMP_HEIGHT * std::sin(u * std::numbers::pi_v<float>);
    ApplyTravelStep(position);
    co_await Platform::WaitFrame();
  }
}

Platform::Routine IngameScene::CoChangeSectionTurn(glm::vec3 position, glm::quat srcRot, glm::quat dstRot) {
  if (SameRotation(srcRot, dstRot)) co_return;
  // The shorter way round: q and -q are the same turn.
  if (glm::dot(srcRot, dstRot) < 0.0f) dstRot = -dstRot;
  const float duration = IngameRule::SECTION_CHANGE_PLAYER_ROTATION_TIME;
  float timer = duration;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - LocalDeltaTime());
    const float t = Vorn::EasingUtility::EaseInOutQuad((duration - timer) / duration);
    ApplyTravelStep(position, glm::normalize(glm::lerp(srcRot, dstRot, t)));
    co_await Platform::WaitFrame();
  }
}

// --- placing the player and the camera ---

void IngameScene::PlacePlayer(const glm::vec3& position, const glm::quat& rotation) {
  _sectionChangePosition = position;
  _sectionChangeRotation = rotation;
  if (Player* player = _player.Get()) player->GetNode()->SetPositionAndRotation(position, rotation);
}

void IngameScene::ApplyPlayerAndCameraTrans(const glm::vec3& position, const glm::quat& rotation, bool isBossBattle) {
  PlacePlayer(position, rotation);
  ApplyCameraTrans(isBossBattle);
}

void IngameScene::ApplyPlayerAndCameraTrans(const glm::vec3& position, bool isBossBattle) {
  _sectionChangePosition = position;
  if (Player* player = _player.Get()) player->GetNode()->SetPosition(position);
  ApplyCameraTrans(isBossBattle);
}

void IngameScene::ApplyTravelStep(const glm::vec3& position) { ApplyTravelStep(position, _sectionChangeRotation); }

void IngameScene::ApplyTravelStep(const glm::vec3& position, const glm::quat& rotation) {
  if (!_travelWithBossCamera) {
    ApplyPlayerAndCameraTrans(position, rotation, false);
    return;
  }
  // The boss camera rides along; while it is still fading in, the fade aims at the moving place.
  CameraFader* fader = _cameraFader.Get();
  if (fader && fader->IsFading()) {
    PlacePlayer(position, rotation);
    fader->SetCameraFadeDestination(CalcCameraTrans(true));
    return;
  }
  ApplyPlayerAndCameraTrans(position, rotation, true);
}

void IngameScene::ApplyCameraTrans(bool isBossBattle) { CalcCameraTrans(isBossBattle).ToTransformWorld(CameraRig()); }

Vorn::TransformDataPR IngameScene::CalcCameraTrans(bool isBossBattle) const {
  const Vorn::TransformDataPR& d = _cameraDefaultTransData;
  Vorn::TransformDataPR t;
  // Walking keeps the rig's offset in world axes; facing a boss turns it with the player and steps
  // back a little so the boss fills the view.
  t.position = isBossBattle
                   ? _sectionChangePosition +
                         _sectionChangeRotation * glm::vec3(d.position.x, d.position.y,
                                                            d.position.z + IngameRule::BOSS_CONTROL_CAMERA_OFFSET_Z)
                   : _sectionChangePosition + d.position;
  t.rotation = _sectionChangeRotation * d.rotation;
  return t;
}

}  // namespace Project
