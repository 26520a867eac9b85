#pragma once
// Where the player stands and the camera rig with it, and the trip from a won section to the next:
// legs of walking and jumping, turning to face each leg and, at the end, the section's own facing.
// A part of the in-game scene: the scene hands it the player, the rig, the fader and its scaled
// frame time, and hears of the arrival.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/routine/Routine.h"
#include "stage/StageSectionData.h"
#include "vorn/util/TransformDataPR.h"

namespace Platform {
class Node;
}  // namespace Platform

namespace Project {

class CameraFader;
class IBattleStage;
class Player;

class SectionTravel {
 public:
  struct Host {
    std::function<Player*()> player;
    // The node that carries the game camera.
    std::function<Platform::Node*()> cameraRig;
    std::function<CameraFader*()> cameraFader;
    // The stage, whose arrow pick-up on the way turns the camera for a rapid-fire boss.
    std::function<IBattleStage*()> stage;
    // Seconds of this frame in the scene's own time scale.
    std::function<float()> deltaTime;
    // The boss fight's camera behind the player, over the given seconds.
    std::function<void(float)> changeToBossCamera;
    // The trip has ended at the section's place.
    std::function<void()> onArrived;
  };

  SectionTravel() = default;
  // The trip's routines point back here: the part stays where it was made.
  SectionTravel(const SectionTravel&) = delete;
  SectionTravel& operator=(const SectionTravel&) = delete;
  void SetHost(Host host) { _host = std::move(host); }

  // The trip to the section. rapidFireBoss: the section's boss is fought from behind the player, and
  // picking up its arrow on the way turns the camera there; containsBoss: the section holds a boss.
  Platform::Routine CoChangeSection(StageSectionData section, bool containsBoss, bool rapidFireBoss);
  bool IsTravelling() const { return _isTravelling; }

  // Where the player and the camera rig stand now, as the last placement or trip step set them.
  glm::vec3 SectionChangePosition() const { return _sectionChangePosition; }
  glm::quat SectionChangeRotation() const { return _sectionChangeRotation; }
  // The rig's pose relative to the player, as the scene read it at load (or a failure's swing set it).
  const Vorn::TransformDataPR& CameraDefault() const { return _cameraDefaultTransData; }
  void SetCameraDefault(const Vorn::TransformDataPR& trans) { _cameraDefaultTransData = trans; }

  // The camera's placement of isBossBattle: behind the player for a boss, or the walking one.
  static constexpr bool BOSS_CAMERA = true;
  static constexpr bool WALKING_CAMERA = false;
  void ApplyPlayerAndCameraTrans(const glm::vec3& position, const glm::quat& rotation, bool isBossBattle);
  // The player's node and the remembered pose, without moving the camera.
  void PlacePlayer(const glm::vec3& position, const glm::quat& rotation);
  void ApplyCameraTrans(bool isBossBattle);
  Vorn::TransformDataPR CalcCameraTrans(bool isBossBattle) const;

 private:
  Platform::Routine CoChangeSectionMoveLine(const Platform::Node* dst, bool isJump, bool isTurnAtEnd);
  Platform::Routine CoChangeSectionWalk(glm::vec3 src, glm::vec3 dst);
  Platform::Routine CoChangeSectionJump(glm::vec3 src, glm::vec3 dst);
  Platform::Routine CoChangeSectionTurn(glm::vec3 position, glm::quat srcRot, glm::quat dstRot);
  void OnArrowPickedUpForBoss();
  // One step of travel: the player moves, and the camera with it (from behind, once the boss's arrow
  // has been picked up on the way).
  void ApplyTravelStep(const glm::vec3& position);
  void ApplyTravelStep(const glm::vec3& position, const glm::quat& rotation);
  float DeltaTime() const { return _host.deltaTime ? _host.deltaTime() : 0.0f; }

  Host _host;
  glm::vec3 _sectionChangePosition{0.0f};
  glm::quat _sectionChangeRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vorn::TransformDataPR _cameraDefaultTransData;
  bool _isTravelling = false;
  bool _travelWithBossCamera = false;
};

}  // namespace Project
