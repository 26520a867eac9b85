#pragma once
// The bot's eyes: reads the in-game scene on screen into what a player sees of it. Enemy weapons in
// flight are projected through the game camera and their approach is judged from frame to frame;
// enemies and hostages of the section are placed on the screen, and an enemy counts as outlined when
// its body shows the outline. It also keeps the score card's tallies (weapons caught, enemies hit).
// Its buffers are made once, so a frame allocates nothing.
#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "tools/autoplay/ApproachTracker.h"
#include "tools/autoplay/BattleHpReader.h"
#include "tools/autoplay/BossObserver.h"
#include "tools/autoplay/BotObservation.h"
#include "tools/autoplay/SectionTracker.h"
#include "tools/autoplay/WorldThrowPreview.h"

namespace Platform {
class Camera;
class Node;
}  // namespace Platform

namespace Project {
class IngameScene;
class IBattleStage;
class WeaponBase;
}  // namespace Project

namespace Autoplay {

class BotObserver {
 public:
  static constexpr int WEAPON_BUFFER = 128;
  // Half the width of a body, in world units: a marker this near its middle points at it.
  static constexpr float BODY_RADIUS = 0.3f;
  // From a body's feet to its middle, when it has no arrow-hit point of its own.
  static constexpr float BODY_MIDDLE = 1.0f;
  // The reach of a weapon with no catch collider, in world units.
  static constexpr float WEAPON_REACH = 0.3f;
  // How much further than its blast a bomb may stand from a hostage and still count as beside him
  // (a blast sends what it hits flying).
  static constexpr float BOMB_MARGIN = 1.5f;

  BotObserver();

  // The scene now on screen, seen at game time.
  void Observe(double time, BotObservation& out, SectionSnapshot& snapshot);

  // The in-game scene now on screen, or none.
  static Project::IngameScene* CurrentIngameScene();

 private:
  void AddHazards(const Project::IBattleStage& stage, int section);
  void SeeWeapons(Project::IBattleStage& stage, int section, const Platform::Camera& camera, BotObservation& out);
  void SeeActors(Project::IBattleStage& stage, int section, const Platform::Camera& camera, BotObservation& out);
  void PrepareThrowPreview(const Project::IngameScene& scene, const Project::IBattleStage& stage,
                           Platform::Camera& camera, BotObservation& out);
  int CountNewHits(Project::IBattleStage& stage, int section);

  ApproachTracker _approach;
  BossObserver _boss;
  WorldThrowPreview _preview;
  BattleHpReader _hp;
  std::array<Project::WeaponBase*, WEAPON_BUFFER> _weapons{};
  std::vector<int> _enemyHp;  // last seen, one per enemy of the stage, to tell when one was hit
  Platform::Ref<Project::IngameScene> _scene;
  int _heldWeapons = 0;
};

}  // namespace Autoplay
