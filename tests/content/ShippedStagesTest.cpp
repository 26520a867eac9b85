// The shipped stage templates: every one builds, initialises as the in-game scene initialises it,
// and is sound to play. Each section has its record and the player's place; its groups are numbered
// from 1 without gaps; every enemy throws a weapon that exists and stands within reach and inside
// the frame of the camera behind the player; nobody stands inside an obstacle; the stage table has one
// row per section; the bosses come in the planned turns. A failure names the stage, the section
// and the rule broken.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/CommonData.h"
#include "data/StageDataLoader.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "stage/Boss.h"
#include "stage/Enemy.h"
#include "stage/Hostage.h"
#include "stage/ObstacleBase.h"
#include "stage/Player.h"
#include "stage/StageMesh.h"
#include "support/IngameRig.h"
#include "support/StageActorsFixture.h"
#include "support/TableAssets.h"

namespace {

constexpr int STAGE_COUNT = 66;
constexpr float EYE_HEIGHT = 1.6f;
constexpr float THROW_REACH = 20.0f;
constexpr float CHEST_HEIGHT = 1.0f;
constexpr float HEAD_HEIGHT = 1.7f;  // of a figure at scale 1
// The in-game camera rig as the shipped scene places it: offset from the player's place in world axes
// (it does not turn with the player), pitched down, with a vertical field of view on a portrait screen.
const TestSupport::IngameRigPose RIG = TestSupport::ReadIngameRig();
const glm::vec3 RIG_OFFSET = RIG.offset;
const float RIG_PITCH_DEG = RIG.pitchDeg;
constexpr float VERTICAL_FOV_DEG = 60.0f;
constexpr float ASPECT = 9.0f / 16.0f;
constexpr float FRAME_MARGIN = 0.95f;  // a body touching the frame's edge is not "in view"

// Whether the point shows in the frame of the camera the game puts behind the player at place.
bool InFrame(const Platform::Node* place, const glm::vec3& p) {
  const glm::vec3 camera = place->Position() + RIG_OFFSET;
  const glm::quat rotation = place->Rotation() * glm::quat(glm::radians(glm::vec3(RIG_PITCH_DEG, 0, 0)));
  const glm::vec3 v = glm::inverse(rotation) * (p - camera);
  if (v.z <= 0.1f) return false;
  const float tanV = std::tan(glm::radians(VERTICAL_FOV_DEG * 0.5f));
  return std::abs(v.x / v.z) <= tanV * ASPECT * FRAME_MARGIN && std::abs(v.y / v.z) <= tanV * FRAME_MARGIN;
}
constexpr int ENEMY_SHOOT_WEAPON_MAX = 128;

bool IsBossStage(int stageId) { return stageId % 5 == 0 || stageId == STAGE_COUNT; }

// The bosses take turns: the rapid-fire archer on the first boss stage, the axeman to catch on the
// next, and so on.
Project::BossBattleType PlannedBoss(int stageId) {
  int index = 0;
  for (int s = 1; s < stageId; ++s) index += IsBossStage(s) ? 1 : 0;
  return index % 2 == 0 ? Project::BossBattleType::RapidFire : Project::BossBattleType::CatchAndRapidFire;
}

class ShippedStagesTest : public TestSupport::StageActorsFixture {
 protected:
  ShippedStagesTest() {
    _player = Platform::Node::Create("Player")->AddComponent<Project::Player>();
    _camera = Platform::Node::Create("GameCamera")->AddComponent<Platform::Camera>();
    _table.Load();
  }

  // The stage's template built as the game builds it, or nullptr after a failure. The game refuses
  // a stage it could not play to its end; none of the shipped ones may be.
  template <class Fail>
  static Project::StageMesh* Build(const std::string& path, const Fail& fail) {
    std::string error;
    Platform::Node* stage = Platform::Templates::Instantiate(path, nullptr, &error);
    if (!stage) {
      fail(0, "the template does not build: " + error);
      return nullptr;
    }
    auto* mesh = stage->GetComponent<Project::StageMesh>();
    if (!mesh) {
      Platform::World::Instance().DestroyImmediate(stage);
      fail(0, "the root carries no StageMesh");
      return nullptr;
    }
    if (const std::string problem = mesh->FindContentProblem(path); !problem.empty()) fail(0, "refused: " + problem);
    return mesh;
  }

  // Every rule over one stage; each broken rule adds one failure naming stage, section and rule.
  void CheckStage(int stageId) {
    const std::string path = fmt::format("Ingame/StageMesh/StageMesh_{:03}", stageId);
    auto fail = [&](int section, const std::string& rule) {
      ADD_FAILURE() << fmt::format("stage {} section {}: {}", stageId, section, rule);
    };
    Platform::Log::Capture log;
    Project::StageMesh* mesh = Build(path, fail);
    if (!mesh) return;
    mesh->Initialize(_player, _camera, nullptr, &_commonData);
    for (const auto& entry : log.Entries())
      if (entry.level >= Platform::Log::Level::Warning) fail(0, "building and initialising warned: " + entry.text);

    const int sections = mesh->GetSectionNumber();
    if (sections < 1) fail(0, "no section records");
    for (int s = 1; s <= sections; ++s)
      if (!_table.Get(stageId, s, 0)) fail(s, "no row in the stage table");
    if (_table.Get(stageId, sections + 1, 0)) fail(sections + 1, "a stage table row past the last section");

    std::vector<Platform::Bounds> blocks;
    std::map<int, std::vector<Platform::Bounds>> blocksBySection;
    for (const auto& o : mesh->AllObstacles()) {
      for (auto* c : o->GetNode()->GetComponentsInChildren<Platform::Collider>(true)) {
        if (c->IsTrigger()) continue;
        blocksBySection[o->SectionId()].push_back(c->GetBounds());
      }
    }
    auto insideObstacle = [&](int section, const glm::vec3& p) {
      for (int key : {0, section})
        for (const Platform::Bounds& b : blocksBySection[key])
          if (b.Contains(p)) return true;
      return false;
    };

    std::map<int, std::set<int>> groups;
    std::map<int, int> weaponsInFlight;
    std::map<int, int> bosses;
    for (const auto& ref : mesh->AllEnemies()) {
      Project::Enemy* e = ref.Get();
      const int s = e->SectionId();
      const std::string who = std::string(e->GetNode()->Name());
      if (s < 1 || s > sections) {
        fail(s, who + " is in no section the stage has");
        continue;
      }
      if (e->GroupId() > 0) groups[s].insert(e->GroupId());
      weaponsInFlight[s] += std::max(1, e->ShootBurstNumber());
      if (!Platform::Resources::FindFile(fmt::format("Ingame/Weapon/Weapon_{:03}", e->WeaponId()), "json") &&
          !Platform::Resources::FindFile(fmt::format("Ingame/Weapon/Weapon_{:03}_001", e->WeaponId()), "json"))
        fail(s, fmt::format("{} throws weapon {}, which does not exist", who, e->WeaponId()));
      const Platform::Node* place = mesh->GetSectionData(s)->PlayerTrans();
      if (!place) continue;
      const glm::vec3 eye = place->Position() + glm::vec3(0, EYE_HEIGHT, 0);
      // A parachute's rider drops into view from above: he is judged where he lands.
      glm::vec3 foot = e->GetNode()->Position();
      if (e->HasParentComponent()) foot.y = place->Position().y;
      const glm::vec3 chest = foot + glm::vec3(0, CHEST_HEIGHT, 0);
      const glm::vec3 v = chest - eye;
      if (glm::length(v) > THROW_REACH)
        fail(s, fmt::format("{} is out of throwing reach ({:.1f})", who, glm::length(v)));
      const glm::vec3 head = foot + glm::vec3(0, HEAD_HEIGHT * e->GetNode()->LossyScale().y, 0);
      if (!InFrame(place, chest) || !InFrame(place, head)) fail(s, who + " is outside the camera's frame");
      if (insideObstacle(s, chest)) fail(s, who + " stands inside an obstacle");
      CheckRoute(
          *mesh, *e, place, eye, [&](const glm::vec3& p) { return insideObstacle(s, p); },
          [&](const std::string& rule) { fail(s, rule); });
      if (e->IsBoss()) {
        ++bosses[s];
        if (e->GetBoss()->BossBattleType() != PlannedBoss(stageId)) fail(s, who + " is not the planned boss");
      }
    }
    for (const auto& [s, ids] : groups) {
      int expect = 1;
      for (int g : ids)
        if (g != expect++) fail(s, fmt::format("groups are not numbered 1..{} without gaps", ids.size()));
    }
    for (const auto& [s, count] : weaponsInFlight)
      if (count > ENEMY_SHOOT_WEAPON_MAX) fail(s, fmt::format("{} enemy weapons could be in flight at once", count));
    for (const auto& ref : mesh->Hostages()) {
      const glm::vec3 chest = ref->GetNode()->Position() + glm::vec3(0, CHEST_HEIGHT, 0);
      if (insideObstacle(ref->SectionId(), chest)) fail(ref->SectionId(), "a hostage stands inside an obstacle");
    }
    for (int s = 1; s <= sections; ++s) {
      const Project::StageSectionData* record = mesh->GetSectionData(s);
      if (!record->PlayerTrans()) fail(s, "the record names no player place");
      if (groups[s].empty() && !mesh->ContainsBoss(s)) fail(s, "no enemy to fight");
      const bool planned = IsBossStage(stageId) && s == sections;
      if ((bosses[s] > 0) != planned) fail(s, planned ? "the planned boss is missing" : "an unplanned boss");
      if (bosses[s] > 1) fail(s, "more than one boss");
    }
    Platform::World::Instance().DestroyImmediate(mesh->GetNode());
  }

  // A pacing enemy must stay as playable at every point of his route as where he stands.
  static void CheckRoute(const Project::StageMesh& mesh, const Project::Enemy& e, const Platform::Node* place,
                         const glm::vec3& eye, const std::function<bool(const glm::vec3&)>& insideObstacle,
                         const std::function<void(const std::string&)>& fail) {
    const std::string who = std::string(e.GetNode()->Name());
    for (const auto& point : e.WalkingRouteTransforms()) {
      if (!point) {
        fail(who + " walks to a route point that does not exist");
        continue;
      }
      const glm::vec3 at = point->Position() + glm::vec3(0, CHEST_HEIGHT, 0);
      if (glm::length(at - eye) > THROW_REACH) fail(who + " walks out of throwing reach");
      if (!InFrame(place, at)) fail(who + " walks out of the camera's frame");
      if (insideObstacle(at)) fail(who + " walks into an obstacle");
      for (const auto& h : mesh.Hostages())
        if (h->SectionId() == e.SectionId() && glm::distance(h->GetNode()->Position(), point->Position()) < 0.8f)
          fail(who + " walks into a hostage");
    }
  }

  Project::Player* _player = nullptr;
  Platform::Camera* _camera = nullptr;
  Project::CommonData _commonData;
  Project::StageDataLoader _table;
};

TEST_F(ShippedStagesTest, EveryStageIsSoundToPlay) {
  for (int stageId = 1; stageId <= STAGE_COUNT; ++stageId) CheckStage(stageId);
}

}  // namespace
