#pragma once
// A stage built in code from the shipped actor templates: enemies of the given sections and groups,
// three section records, and whatever more a test adds; the player and the game camera stand
// outside it, 10 units in front of the enemies, as the in-game scene places them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/CommonData.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/templates/Templates.h"
#include "stage/Enemy.h"
#include "stage/Player.h"
#include "stage/StageMesh.h"
#include "support/StageActorsFixture.h"

namespace StageMeshSupport {

struct EnemySpec {
  int section = 1;
  int group = 1;
  float x = 0.0f;  // enemies stand side by side on the x axis, 2 units apart is plenty
  float delay = 0.0f;
  const char* templatePath = "Ingame/Characters/Enemy_002";
};

inline nlohmann::json EnemyJson(const EnemySpec& e, const std::string& name) {
  return {{"template", e.templatePath},
          {"name", name},
          {"position", {e.x, 0, 0}},
          {"components",
           {{{"type", "Enemy"}, {"_sectionId", e.section}, {"_groupId", e.group}, {"_shootDelay", e.delay}}}}};
}

inline nlohmann::json PlaceJson(const char* name, float z) { return {{"name", name}, {"position", {0, 0, z}}}; }

// Three records: section 2 is fought in real time and is entered by a jump.
inline nlohmann::json SectionRecordsJson() {
  return nlohmann::json::array(
      {{{"_playerTrans", "Places/Section1"}},
       {{"_battleVersion", 2},
        {"_playerTrans", "Places/Section2"},
        {"_jumpEvent", {{"_jumpStartTrans", "Places/JumpStart"}, {"_jumpEndTrans", "Places/JumpEnd"}}},
        {"_enemyWaitAfterCounterThrow", 12.5}},
       {{"_playerTrans", "Places/Section3"}}});
}

class StageMeshFixture : public TestSupport::StageActorsFixture {
 protected:
  StageMeshFixture() {
    _player = Platform::Node::Create("Player")->AddComponent<Project::Player>();
    _player->GetNode()->SetPosition({0, 0, 10});
    Platform::Node* cam = Platform::Node::Create("GameCamera");
    cam->SetPosition({0, 1.5f, 10});
    cam->SetRotation(glm::quat(glm::radians(glm::vec3(0, 180, 0))));
    _camera = cam->AddComponent<Platform::Camera>();
  }

  // The stage with the enemies (named "Enemy0", "Enemy1", ...) and more children, initialised.
  Project::StageMesh* Build(const std::vector<EnemySpec>& enemies, const nlohmann::json& more = nlohmann::json::array(),
                            const nlohmann::json& records = SectionRecordsJson()) {
    nlohmann::json children = nlohmann::json::array();
    children.push_back({{"name", "Places"},
                        {"children",
                         {PlaceJson("Section1", 10), PlaceJson("Section2", 20), PlaceJson("JumpStart", 14),
                          PlaceJson("JumpEnd", 17), PlaceJson("Section3", 30)}}});
    children.push_back({{"name", "EditorCamera"}, {"components", {{{"type", "Camera"}}}}});
    for (size_t i = 0; i < enemies.size(); ++i) children.push_back(EnemyJson(enemies[i], "Enemy" + std::to_string(i)));
    for (const auto& c : more) children.push_back(c);
    nlohmann::json stage = {
        {"name", "Stage"},
        {"components",
         {{{"type", "StageMesh"}, {"_backgroundColor", {0.2, 0.3, 0.4, 1.0}}, {"_stageSectionDataArray", records}}}},
        {"children", children}};
    _stage = Platform::Templates::InstantiateJson(stage, "Test/StageMesh");
    if (!_stage) {
      ADD_FAILURE() << "the test stage does not build";
      return nullptr;
    }
    _mesh = _stage->GetComponent<Project::StageMesh>();
    _mesh->Initialize(_player, _camera, nullptr, &_commonData);
    return _mesh;
  }

  Project::Enemy* EnemyAt(size_t i) const {
    Platform::Node* n = _stage->Find("Enemy" + std::to_string(i));
    return n ? n->GetComponent<Project::Enemy>() : nullptr;
  }
  static void Beat(Project::Enemy* e) { e->AddDamageInfinity(nullptr); }

  Platform::Node* _stage = nullptr;
  Project::StageMesh* _mesh = nullptr;
  Project::Player* _player = nullptr;
  Platform::Camera* _camera = nullptr;
  Project::CommonData _commonData;
};

}  // namespace StageMeshSupport
