#pragma once
// A finger that plays a turn battle headless the way a player does: it reads the enemy weapons in
// flight through the game camera and keeps the catch marker on the nearest one, then swings the
// counter markers onto an enemy and lets go. Touches go in through the input layer, so the whole
// chain from touch state to marker to catch ray is the game's own.
#include <glm/glm.hpp>

#include <limits>
#include <optional>

#include "battle/IngameScene.h"
#include "data/IngameRule.h"
#include "meta/IngameView.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "stage/CameraFader.h"
#include "stage/Enemy.h"
#include "stage/StageMesh.h"
#include "weapons/WeaponBase.h"

namespace TestSupport {

class BattleFinger {
 public:
  explicit BattleFinger(Project::IngameScene* scene) : _scene(scene) {}

  Platform::Camera* Camera() const {
    const Project::CameraFader* fader = _scene->GetCameraFader();
    return fader ? fader->Camera() : nullptr;
  }

  // The screen point of the enemy weapon in flight nearest the camera, if any is in front of it.
  std::optional<glm::vec2> NearestEnemyWeaponOnScreen() const {
    const Project::IBattleStage* stage = _scene->BattleStage();
    const Platform::Camera* camera = Camera();
    if (!stage || !camera) return std::nullopt;
    float best = std::numeric_limits<float>::max();
    std::optional<glm::vec2> result;
    for (const auto& ref : stage->AllEnemies()) {
      const Project::Enemy* e = ref.Get();
      if (!e) continue;
      for (const auto& w : e->ShotWeapons()) {
        const Project::WeaponBase* weapon = w.Get();
        if (!weapon || weapon->ShootState() != Project::WeaponBase::ShootStateType::ShotFromEnemy) continue;
        const glm::vec3 p = camera->WorldToScreenPoint(weapon->GetNode()->Position());
        if (p.z <= 0.0f || p.z >= best) continue;
        best = p.z;
        result = glm::vec2(p.x, p.y);
      }
    }
    return result;
  }

  // The first living enemy's chest on screen (of the group, when one is named).
  std::optional<glm::vec2> LivingEnemyOnScreen(int sectionId, int groupId = -1) const {
    const Project::IBattleStage* stage = _scene->BattleStage();
    const Platform::Camera* camera = Camera();
    if (!stage || !camera) return std::nullopt;
    for (const auto& ref : stage->AllEnemies()) {
      const Project::Enemy* e = ref.Get();
      if (!e || e->IsBeated() || e->SectionId() != sectionId || (groupId >= 0 && e->GroupId() != groupId)) continue;
      const glm::vec3 p = camera->WorldToScreenPoint(
          e->GetNode()->Position() + glm::vec3(0.0f, Project::IngameRule::CHARACTER_CENTER_HEIGHT, 0.0f));
      if (p.z > 0.0f) return glm::vec2(p.x, p.y);
    }
    return std::nullopt;
  }

  // Where the finger must be for the catch marker to sit on target, given where the drag began.
  static glm::vec2 FingerForMarkerAt(glm::vec2 target, glm::vec2 dragStart) {
    const float k = Project::IngameRule::CATCH_MARKER_DRAG_COEF;
    return (target - Project::IngameRule::CATCH_MARKER_OFFSET + k * dragStart) / (1.0f + k);
  }

  void Down(glm::vec2 p) {
    Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Down, p);
    _down = true;
    _start = _position = p;
  }
  void Move(glm::vec2 p) {
    Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Move, p);
    _position = p;
  }
  void Up() {
    Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Up, _position);
    _down = false;
  }
  bool IsDown() const { return _down; }

  // One frame's worth of chasing: puts the finger down under the nearest weapon, or follows it.
  // False when no weapon is to be seen.
  bool ChaseWeapon() {
    const auto w = NearestEnemyWeaponOnScreen();
    if (!w) return false;
    if (!_down)
      Down(*w - Project::IngameRule::CATCH_MARKER_OFFSET);
    else
      Move(FingerForMarkerAt(*w, _start));
    return true;
  }

  // One frame of aiming: moves the finger so that counter marker 0 comes onto the enemy.
  void AimAt(glm::vec2 enemy) {
    const Project::IngameView* view = _scene->GetIngameView();
    const Platform::Camera* camera = Camera();
    if (!view || !camera) return;
    const Platform::Ray ray = view->Markers().CounterMarkerPointToRay(0);
    const glm::vec3 marker = camera->WorldToScreenPoint(ray.origin + ray.direction);
    const glm::vec2 delta = enemy - glm::vec2(marker.x, marker.y);
    Move(_position + delta / (1.0f + Project::IngameRule::CATCH_MARKER_DRAG_COEF));
  }

 private:
  Project::IngameScene* _scene;
  bool _down = false;
  glm::vec2 _start{0.0f};
  glm::vec2 _position{0.0f};
};

}  // namespace TestSupport
