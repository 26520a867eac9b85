#pragma once
// A real in-game scene on a shipped stage, started into its turn battle, with stand-in enemy weapons
// a test puts where it wants them (on the catch ray, arrived at the player, in the hundreds) and a
// finger that touches through the input layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/IngameScene.h"
#include "meta/IngameView.h"
#include "meta/TargetMarkerGroup.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/templates/SceneLoader.h"
#include "stage/Enemy.h"
#include "stage/StageMesh.h"
#include "support/GameFixture.h"
#include "util/LayerId.h"
#include "vorn/scene/SceneManager.h"
#include "weapons/WeaponBase.h"

namespace TurnBattleTestSupport {

// An enemy weapon that holds still wherever it is put and arrives when the test says.
class StandInWeapon final : public Project::WeaponBase {
 public:
  void Shoot(Project::WeaponUsage, const glm::vec3&, float, float, float, Project::StageMeshEventCallback) override {}
  void CancelShoot(bool requestDestroyImmediate, bool stopLifeTimeCount, bool playItemEffect) override {
    _shootState = ShootStateType::Stopped;
    lastCancel = {requestDestroyImmediate, stopLifeTimeCount, playItemEffect};
    ++cancelCount;
  }
  void BlowOff(const glm::vec3&) override {}
  void SetTimeScale(float) override {}
  void ShowMesh() override {}
  void HideMesh() override {}
  void SetShootState(ShootStateType state) { _shootState = state; }
  void SetPenetration(bool penetration) { _isPenetration = penetration; }
  void SetDamage(int damage) { _damage = damage; }

  struct Cancel {
    bool requestDestroyImmediate = false, stopLifeTimeCount = false, playItemEffect = false;
  };
  Cancel lastCancel;
  int cancelCount = 0;
};

class TurnBattleFixture : public TestSupport::GameFixture {
 protected:
  ~TurnBattleFixture() override { Platform::Input::Reset(); }

  Project::IngameScene* Ingame() {
    auto* m = Vorn::SceneManagement::SceneManager::Instance();
    return m ? dynamic_cast<Project::IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
  }
  // A server value for the next boot ("PLAYER_DEFAULT_HP": 2, say).
  void SetServerValues(const std::string& json) { std::ofstream(_dataDir.Dir() / "remote_config.json") << json; }
  // Boots on the stage's first section and starts its turn battle.
  Project::IngameScene* Start(int stageId) {
    Project::IngameScene::SetDeveloperStart(stageId, 1);
    Platform::SceneLoader::LoadSceneNow("Boot");
    if (!RunUntil([&] { return Ingame() && Ingame()->IsLoadFinished(); }, 600)) return nullptr;
    _scene = Ingame();
    _scene->OnStartAction();
    return _scene;
  }
  // Started, and straight into the catch phase (the intro's own throws are far off still).
  Project::IngameScene* StartInCatch(int stageId) {
    if (!Start(stageId)) return nullptr;
    _scene->ChangePhaseToCatchControl();
    RunFrames(1);
    return _scene;
  }

  Project::StageMesh* Stage() const { return dynamic_cast<Project::StageMesh*>(_scene->BattleStage()); }
  Project::IngameView* View() const { return _scene->GetIngameView(); }
  Project::TargetMarkerGroup* Markers() const { return &View()->Markers(); }
  // The section's first living enemy of group 1.
  Project::Enemy* FirstEnemy() const {
    for (const auto& ref : Stage()->AllEnemies())
      if (Project::Enemy* e = ref.Get(); e && e->SectionId() == 1 && e->GroupId() == 1 && !e->IsBeated()) return e;
    return nullptr;
  }
  std::vector<Project::Enemy*> GroupEnemies() const {
    std::vector<Project::Enemy*> out;
    for (const auto& ref : Stage()->AllEnemies())
      if (Project::Enemy* e = ref.Get(); e && e->SectionId() == 1 && e->GroupId() == 1) out.push_back(e);
    return out;
  }

  // An enemy weapon of thrower, in flight at position; arrives after timeToPlayer seconds (0: now).
  StandInWeapon* EnemyWeapon(Project::Enemy* thrower, const glm::vec3& position, float timeToPlayer = 100.0f) {
    Platform::Node* n = Platform::Node::Create("StandInWeapon");
    n->SetLayer(Project::LayerId::WEAPON);
    n->SetPosition(position);
    n->AddComponent<Platform::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
    auto* weapon = n->AddComponent<StandInWeapon>();
    weapon->Initialize(2, thrower->GetCharacter());
    weapon->SetShootState(Project::WeaponBase::ShootStateType::ShotFromEnemy);
    weapon->SetDurationToPlayer(timeToPlayer, 10.0f);
    thrower->AddShotWeapon(weapon);
    return weapon;
  }
  // A weapon the player has thrown (for stage events).
  StandInWeapon* PlayerWeapon() {
    Platform::Node* n = Platform::Node::Create("PlayerWeapon");
    n->SetLayer(Project::LayerId::WEAPON);
    auto* weapon = n->AddComponent<StandInWeapon>();
    weapon->SetShootState(Project::WeaponBase::ShootStateType::ShotFromPlayer);
    return weapon;
  }

  // The point this far along the catch marker's ray, where the catch test looks.
  glm::vec3 OnCatchRay(float distance) const {
    const Platform::Ray ray = Markers()->CatchMarker()->MarkerPointToRay();
    return ray.origin + ray.direction * distance;
  }

  void Touch(Platform::Input::PointerAction action, glm::vec2 position) {
    Platform::Input::FeedPointer(0, action, position);
    _finger = position;
  }
  void Down(glm::vec2 p) { Touch(Platform::Input::PointerAction::Down, p); }
  void Move(glm::vec2 p) { Touch(Platform::Input::PointerAction::Move, p); }
  void Up() { Touch(Platform::Input::PointerAction::Up, _finger); }

  Project::IngameScene* _scene = nullptr;
  glm::vec2 _finger{0.0f};
};

}  // namespace TurnBattleTestSupport
