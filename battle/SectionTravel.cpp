#include "battle/SectionTravel.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "data/IngameRule.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "stage/CameraFader.h"
#include "stage/IBattleStage.h"
#include "stage/Player.h"
#include "vorn/util/EasingUtility.h"

namespace Project {

namespace {

constexpr float HEAD_BOB_HEIGHT = 0.04f;
constexpr float HEAD_BOB_HALF_WAVES = 3.0f;
constexpr float JUMP_HEIGHT = 2.0f;
constexpr float ARROW_PICKUP_CAMERA_FADE_TIME = 0.5f;

bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

template <class T>
T* Get(const std::function<T*()>& getter) {
  return getter ? getter() : nullptr;
}

}  // namespace

Platform::Routine SectionTravel::CoChangeSection(StageSectionData section, bool containsBoss, bool rapidFireBoss) {
  _isTravelling = true;
  _travelWithBossCamera = false;
  // The camera leaves any boss or result placement behind the player.
  ApplyPlayerAndCameraTrans(_sectionChangePosition, _sectionChangeRotation, WALKING_CAMERA);
  if (IBattleStage* stage = Get(_host.stage); rapidFireBoss && stage)
    stage->SetItemGetEventCallback([this](ItemArrow*) { OnArrowPickedUpForBoss(); });

  // The section is a copy: the record (and its jump) stays alive for the whole trip.
  const Platform::Node* place = section.PlayerTrans();
  const SectionJumpEventData* jump = section.JumpEvent();
  if (jump && jump->IsComplete()) {
    co_await CoChangeSectionMoveLine(jump->JumpStartTrans(), false, false);
    co_await CoChangeSectionMoveLine(jump->JumpEndTrans(), true, false);
  }
  if (place) co_await CoChangeSectionMoveLine(place, false, true);

  _isTravelling = false;
  _travelWithBossCamera = false;
  if (containsBoss)
    if (IBattleStage* stage = Get(_host.stage)) stage->UnsetItemGetEventCallback();
  if (_host.onArrived) _host.onArrived();
}

void SectionTravel::OnArrowPickedUpForBoss() {
  // The rest of the way is seen from the boss fight's place behind the player.
  _travelWithBossCamera = true;
  if (_host.changeToBossCamera) _host.changeToBossCamera(ARROW_PICKUP_CAMERA_FADE_TIME);
  if (Player* player = Get(_host.player)) player->EquipArrowForBossBattle();
  // The rapid-fire marker shows once the boss fight's markers are on the interface.
}

Platform::Routine SectionTravel::CoChangeSectionMoveLine(const Platform::Node* dst, bool isJump, bool isTurnAtEnd) {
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

Platform::Routine SectionTravel::CoChangeSectionWalk(glm::vec3 src, glm::vec3 dst) {
  const float duration = glm::length(dst - src) / IngameRule::SECTION_CHANGE_PLAYER_MOVE_SPEED;
  if (duration <= 0.0f) co_return;
  float timer = duration;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - DeltaTime());
    const float u = std::clamp((duration - timer) / duration, 0.0f, 1.0f);
    glm::vec3 position = src + (dst - src) * u;
    // Three half-waves a leg, whatever its length, so the bob always ends at rest.
    position.y += std::sin(u * HEAD_BOB_HALF_WAVES * std::numbers::pi_v<float>) * HEAD_BOB_HEIGHT;
    ApplyTravelStep(position);
    co_await Platform::WaitFrame();
  }
}

Platform::Routine SectionTravel::CoChangeSectionJump(glm::vec3 src, glm::vec3 dst) {
  const float duration = IngameRule::SECTION_CHANGE_PLAYER_JUMP_TIME;
  float timer = duration;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - DeltaTime());
    const float u = std::clamp((duration - timer) / duration, 0.0f, 1.0f);
    glm::vec3 position = src + (dst - src) * u;
    position.y += JUMP_HEIGHT * std::sin(u * std::numbers::pi_v<float>);
    ApplyTravelStep(position);
    co_await Platform::WaitFrame();
  }
}

Platform::Routine SectionTravel::CoChangeSectionTurn(glm::vec3 position, glm::quat srcRot, glm::quat dstRot) {
  if (SameRotation(srcRot, dstRot)) co_return;
  // The shorter way round: q and -q are the same turn.
  if (glm::dot(srcRot, dstRot) < 0.0f) dstRot = -dstRot;
  const float duration = IngameRule::SECTION_CHANGE_PLAYER_ROTATION_TIME;
  float timer = duration;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - DeltaTime());
    const float t = Vorn::EasingUtility::EaseInOutQuad((duration - timer) / duration);
    ApplyTravelStep(position, glm::normalize(glm::lerp(srcRot, dstRot, t)));
    co_await Platform::WaitFrame();
  }
}

// --- placing the player and the camera ---

void SectionTravel::PlacePlayer(const glm::vec3& position, const glm::quat& rotation) {
  _sectionChangePosition = position;
  _sectionChangeRotation = rotation;
  if (Player* player = Get(_host.player)) player->GetNode()->SetPositionAndRotation(position, rotation);
}

void SectionTravel::ApplyPlayerAndCameraTrans(const glm::vec3& position, const glm::quat& rotation, bool isBossBattle) {
  PlacePlayer(position, rotation);
  ApplyCameraTrans(isBossBattle);
}

void SectionTravel::ApplyTravelStep(const glm::vec3& position) { ApplyTravelStep(position, _sectionChangeRotation); }

void SectionTravel::ApplyTravelStep(const glm::vec3& position, const glm::quat& rotation) {
  if (!_travelWithBossCamera) {
    ApplyPlayerAndCameraTrans(position, rotation, WALKING_CAMERA);
    return;
  }
  // The boss camera rides along; while it is still fading in, the fade aims at the moving place.
  CameraFader* fader = Get(_host.cameraFader);
  if (fader && fader->IsFading()) {
    PlacePlayer(position, rotation);
    fader->SetCameraFadeDestination(CalcCameraTrans(BOSS_CAMERA));
    return;
  }
  ApplyPlayerAndCameraTrans(position, rotation, BOSS_CAMERA);
}

void SectionTravel::ApplyCameraTrans(bool isBossBattle) {
  CalcCameraTrans(isBossBattle).ToTransformWorld(Get(_host.cameraRig));
}

Vorn::TransformDataPR SectionTravel::CalcCameraTrans(bool isBossBattle) const {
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
