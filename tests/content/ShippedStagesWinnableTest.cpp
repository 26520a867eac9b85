// The shipped stages can be won by a player who aims well. In every section fought in turns or in
// real time, every enemy can be reached by a throw from the player's chest that passes clear of every
// hostage and of what stops a weapon (crates, stone columns); riders and dropped crates are judged
// where they land. And nothing a player sets off near an enemy reaches a hostage: the blast of an
// explosive weapon thrown back at its thrower, a barrel, a hanging or dropped bomb, a slab that falls
// off its poles. Without these a turn goes round for good, or the section can only be lost.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <map>
#include <string>
#include <vector>

#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/templates/Templates.h"
#include "stage/Enemy.h"
#include "stage/HardPillar.h"
#include "stage/Hostage.h"
#include "stage/ObstacleBomb.h"
#include "stage/Parachute.h"
#include "stage/ParachuteObstacle.h"
#include "stage/Pedestal.h"
#include "stage/Player.h"
#include "stage/StageMesh.h"
#include "support/StageActorsFixture.h"
#include "util/LayerId.h"
#include "weapons/ExplosionWeapon.h"

namespace {

constexpr int STAGE_COUNT = 66;
// Half the width of a thrown weapon that must pass something by: it spins, and is about an arm long.
constexpr float WEAPON_HALF_WIDTH = 0.25f;
// How much farther than its blast a hostage stands from a body a weapon goes off on: the weapon
// meets the body's front, and a player keeps a margin.
constexpr float BLAST_MARGIN = 0.5f;
// How far a slab knocked off its poles reaches as it falls.
constexpr float SLAB_FALL_REACH = 2.0f;

// Where a segment from origin along direction (unit) first enters box, within length; -1: it does not.
float Enter(const glm::vec3& origin, const glm::vec3& direction, float length, const Platform::Bounds& box) {
  float near = 0.0f, far = length;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) < 1e-6f) {
      if (origin[axis] < box.Min()[axis] || origin[axis] > box.Max()[axis]) return -1.0f;
      continue;
    }
    float a = (box.Min()[axis] - origin[axis]) / direction[axis],
          b = (box.Max()[axis] - origin[axis]) / direction[axis];
    if (a > b) std::swap(a, b);
    near = std::max(near, a);
    far = std::min(far, b);
    if (near > far) return -1.0f;
  }
  return near;
}

float DistanceTo(const Platform::Bounds& box, const glm::vec3& p) {
  return glm::distance(glm::clamp(p, box.Min(), box.Max()), p);
}

Platform::Bounds Shifted(const Platform::Bounds& box, float dy) {
  return Platform::Bounds::FromMinMax(box.Min() + glm::vec3(0, dy, 0), box.Max() + glm::vec3(0, dy, 0));
}

// How far a node still comes down on its parachute before it lands: 0 for what stands on the ground.
float DropOf(const Platform::Node* node) {
  const Platform::Node* chute = nullptr;
  if (const auto* p = node->GetComponentInParent<Project::Parachute>()) chute = p->GetNode();
  if (const auto* p = node->GetComponentInParent<Project::ParachuteObstacle>()) chute = p->GetNode();
  const Platform::Node* target = chute ? chute->Find("MoveTarget") : nullptr;
  return target ? target->Position().y - chute->Position().y : 0.0f;
}

// The solid colliders of a node's tree, where they will be once it has landed.
std::vector<Platform::Bounds> LandedBoxes(const Platform::Node* node, int layer = -1) {
  std::vector<Platform::Bounds> boxes;
  for (const auto* c : node->GetComponentsInChildren<Platform::Collider>(true)) {
    if (c->IsTrigger() || (layer >= 0 && c->GetNode()->Layer() != layer)) continue;
    boxes.push_back(Shifted(c->GetBounds(), DropOf(c->GetNode())));
  }
  return boxes;
}

class ShippedStagesWinnableTest : public TestSupport::StageActorsFixture {
 protected:
  ShippedStagesWinnableTest() {
    _player = Platform::Node::Create("Player")->AddComponent<Project::Player>();
    _camera = Platform::Node::Create("GameCamera")->AddComponent<Platform::Camera>();
  }

  // The blast of the weapon an enemy throws: 0 for one that does not go off.
  float BlastOfWeapon(int weaponId) {
    if (const auto it = _blasts.find(weaponId); it != _blasts.end()) return it->second;
    float radius = 0.0f;
    for (const char* form : {"Ingame/Weapon/Weapon_{:03}", "Ingame/Weapon/Weapon_{:03}_001"}) {
      Platform::Node* weapon = Platform::Templates::Instantiate(fmt::format(fmt::runtime(form), weaponId), nullptr);
      if (!weapon) continue;
      if (const auto* bomb = weapon->GetComponent<Project::ExplosionWeapon>()) radius = bomb->ExplosionRadius();
      Platform::World::Instance().DestroyImmediate(weapon);
      break;
    }
    return _blasts[weaponId] = radius;
  }

  void CheckStage(int stageId) {
    Platform::Node* stage =
        Platform::Templates::Instantiate(fmt::format("Ingame/StageMesh/StageMesh_{:03}", stageId), nullptr);
    ASSERT_NE(stage, nullptr) << "stage " << stageId;
    auto* mesh = stage->GetComponent<Project::StageMesh>();
    ASSERT_NE(mesh, nullptr) << "stage " << stageId;
    mesh->Initialize(_player, _camera, nullptr, &_commonData);
    for (int s = 1; s <= mesh->GetSectionNumber(); ++s)
      if (!mesh->ContainsBoss(s)) CheckSection(stageId, *mesh, s);
    Platform::World::Instance().DestroyImmediate(stage);
  }

  void CheckSection(int stageId, const Project::StageMesh& mesh, int section) {
    auto fail = [&](const std::string& rule) {
      ADD_FAILURE() << fmt::format("stage {} section {}: {}", stageId, section, rule);
    };
    const Platform::Node* place = mesh.GetSectionData(section)->PlayerTrans();
    if (!place) return;
    const glm::vec3 chest = place->Position() + glm::vec3(0, Project::IngameRule::CHARACTER_CENTER_HEIGHT, 0);

    std::vector<Platform::Bounds> hostages, blockers;
    for (const auto& h : mesh.Hostages()) {
      if (h->SectionId() != section) continue;
      for (const Platform::Bounds& b : LandedBoxes(h->GetNode())) hostages.push_back(b);
    }
    for (const auto& o : mesh.AllObstacles()) {
      if (o->SectionId() != section) continue;
      const Platform::Node* node = o->GetNode();
      const bool stops = dynamic_cast<const Project::HardPillar*>(o.Get()) || DropOf(node) != 0.0f;
      if (stops && !dynamic_cast<const Project::ObstacleBomb*>(o.Get()))
        for (const Platform::Bounds& b : LandedBoxes(node)) blockers.push_back(b);
      auto nearHostage = [&](const glm::vec3& p, float reach) {
        return std::any_of(hostages.begin(), hostages.end(),
                           [&](const Platform::Bounds& h) { return DistanceTo(h, p) < reach; });
      };
      const glm::vec3 at = node->Position() + glm::vec3(0, DropOf(node), 0);
      if (const auto* bomb = dynamic_cast<const Project::ObstacleBomb*>(o.Get());
          bomb && nearHostage(at, bomb->ExplosionRadius()))
        fail(fmt::format("{} would blow up a hostage", node->Name()));
      if (dynamic_cast<const Project::Pedestal*>(o.Get()) && nearHostage(at, SLAB_FALL_REACH))
        fail(fmt::format("{} would fall on a hostage", node->Name()));
    }

    for (const auto& ref : mesh.AllEnemies()) {
      const Project::Enemy* e = ref.Get();
      if (e->SectionId() != section || e->IsBoss()) continue;
      const std::string who(e->GetNode()->Name());
      const std::vector<Platform::Bounds> body = LandedBoxes(e->GetNode(), Project::LayerId::ENEMY);
      if (body.empty()) {
        fail(who + " has no body to hit");
        continue;
      }
      bool reachable = false;
      for (const Platform::Bounds& part : body) {
        const glm::vec3 way = part.center - chest;
        const float length = glm::length(way);
        const glm::vec3 direction = way / length;
        bool clear = true;
        for (const auto* list : {&hostages, &blockers})
          for (const Platform::Bounds& b : *list) {
            const Platform::Bounds grown = Platform::Bounds::FromMinMax(b.Min() - glm::vec3(WEAPON_HALF_WIDTH),
                                                                        b.Max() + glm::vec3(WEAPON_HALF_WIDTH));
            if (const float at = Enter(chest, direction, length, grown); at >= 0.0f && at < length) clear = false;
          }
        reachable = reachable || clear;
      }
      if (!reachable) fail(who + " cannot be reached by a throw clear of hostages, crates and columns");

      const float blast = BlastOfWeapon(e->WeaponId());
      const glm::vec3 middle = e->GetNode()->Position() +
                               glm::vec3(0, DropOf(e->GetNode()) + Project::IngameRule::CHARACTER_CENTER_HEIGHT, 0);
      if (blast > 0.0f && std::any_of(hostages.begin(), hostages.end(), [&](const Platform::Bounds& h) {
            return DistanceTo(h, middle) < blast + BLAST_MARGIN;
          }))
        fail(who + "'s own weapon, thrown back at him, would blow up a hostage");
    }
  }

  Project::Player* _player = nullptr;
  Platform::Camera* _camera = nullptr;
  Project::CommonData _commonData;
  std::map<int, float> _blasts;
};

TEST_F(ShippedStagesWinnableTest, EveryEnemyCanBeBeatenWithNoHostageHurt) {
  for (int stageId = 1; stageId <= STAGE_COUNT; ++stageId) CheckStage(stageId);
}

}  // namespace
