#pragma once
// A headless stage with one enemy (a Character, an Enemy and a small ragdoll of boxes), the player
// and the game camera, the shipped remote defaults, and a clock of 60 frames a second.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/CommonData.h"
#include "data/remote/FirebaseController.h"
#include "data/remote/RemoteConfigSetting.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/animation/Animator.h"
#include "platform/templates/Templates.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "stage/Player.h"
#include "support/GameFixture.h"

namespace StageActorTest {

inline constexpr float FRAME = 1.0f / 60.0f;

// Every trigger a character is asked for, each a state of its own.
inline nlohmann::json AnimatorJson() {
  nlohmann::json clips = nlohmann::json::array();
  for (const char* name : {"AxeIdle", "BowIdle", "Walk", "Damage", "Provocation", "ParachuteIdle", "BossFall",
                           "BossGetup", "BossAngry", "Throw", "AxeAttack"})
    clips.push_back({{"name", name}, {"length", 1.0}, {"loop", true}, {"tracks", nlohmann::json::array()}});
  return {{"type", "Animator"}, {"defaultState", "AxeIdle"}, {"defaultFade", 0}, {"clips", clips}};
}

inline nlohmann::json LimbJson(const std::string& name, const glm::vec3& p) {
  return {{"name", name},
          {"position", {p.x, p.y, p.z}},
          {"components",
           {{{"type", "Rigidbody"}, {"mass", 1.0}},
            {{"type", "BoxCollider"}, {"size", {0.3, 0.3, 0.3}}},
            {{"type", "MeshRenderer"}, {"mesh", "box"}}}}};
}

class StageActorFixture : public TestSupport::GameFixture {
 protected:
  void SetUp() override {
    _engine.GetWorld().CreateScene("Stage");
    SetRemote({});
  }

  // The shipped remote defaults with some keys changed.
  static void SetRemote(const std::vector<std::pair<std::string, Platform::RemoteConfigBoxedValue>>& changes) {
    Platform::RemoteConfigDefaults values = Project::RemoteConfigSetting::DEFAULT_KEY_VALUES;
    for (const auto& [key, value] : changes)
      for (auto& entry : values)
        if (entry.first == key) entry.second = value;
    Project::FirebaseController::SetRemoteConfigDefaultValues(values);
  }

  // Builds the stage: route points at routePoints, the enemy at the origin facing +z with
  // enemyFields on its Enemy, the player and the camera 10 units in front of it.
  Project::Enemy* BuildEnemy(nlohmann::json enemyFields, const std::vector<glm::vec3>& routePoints = {},
                             const nlohmann::json& moreComponents = nlohmann::json::array()) {
    nlohmann::json children = nlohmann::json::array();
    nlohmann::json route = nlohmann::json::array();
    for (size_t i = 0; i < routePoints.size(); ++i) {
      const std::string name = "Point" + std::to_string(i);
      children.push_back({{"name", name}, {"position", {routePoints[i].x, routePoints[i].y, routePoints[i].z}}});
      route.push_back(name);
    }
    enemyFields["type"] = "Enemy";
    if (!route.empty()) enemyFields["_walkingRouteTransforms"] = route;
    nlohmann::json components = {{{"type", "Character"}, {"_animator", "Enemy"}}, AnimatorJson(), enemyFields};
    for (const auto& c : moreComponents) components.push_back(c);
    children.push_back(
        {{"name", "Enemy"},
         {"components", components},
         {"children",
          {LimbJson("Hips", {0, 1.0f, 0}), LimbJson("Head", {0, 1.6f, 0}), LimbJson("RightHand", {0.4f, 1.2f, 0})}}});
    children.push_back({{"name", "Camera"},
                        {"position", {0, 1.5, 10}},
                        {"rotation", {0, 180, 0}},
                        {"components", {{{"type", "Camera"}}}}});
    children.push_back({{"name", "Player"}, {"position", {0, 0, 10}}});
    nlohmann::json stage = {{"name", "Stage"}, {"children", children}};
    _stage = Platform::Templates::InstantiateJson(stage, "Test/Stage");
    if (!_stage) {
      ADD_FAILURE() << "the test stage does not build";
      return nullptr;
    }
    _player = _stage->Find("Player")->AddComponent<Project::Player>();
    _camera = _stage->Find("Camera")->GetComponent<Platform::Camera>();
    auto* enemy = _stage->Find("Enemy")->GetComponent<Project::Enemy>();
    enemy->Initialize(_camera, _player, &_commonData);
    return enemy;
  }

  Platform::Animator* AnimatorOf(Project::Enemy* enemy) { return enemy->GetCharacter()->GetAnimator(); }
  Platform::Node* _stage = nullptr;
  Project::Player* _player = nullptr;
  Platform::Camera* _camera = nullptr;
  Project::CommonData _commonData;
};

}  // namespace StageActorTest
