#pragma once
// The ground for tests of the stage's actors: a headless game with the effect manager (its
// soft-object pool filled), a stand-in weapon whose shoot state a test sets, and a recorder of the
// stage events an actor raises.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/EffectId.h"
#include "stage/Enemy.h"
#include "stage/Hostage.h"
#include "stage/ObstacleBase.h"
#include "stage/StageMeshEvent.h"
#include "support/GameFixture.h"
#include "util/LayerId.h"
#include "vorn/effects/EffectManager.h"
#include "weapons/WeaponBase.h"

namespace TestSupport {

// A weapon that does nothing but carry the state the actors read.
class StubWeapon final : public Project::WeaponBase {
 public:
  void Shoot(Project::WeaponUsage, const glm::vec3&, float, float, float, Project::StageMeshEventCallback) override {}
  void CancelShoot(bool, bool, bool) override { _shootState = ShootStateType::Stopped; }
  void BlowOff(const glm::vec3&) override {}
  void SetTimeScale(float) override {}
  void ShowMesh() override {}
  void HideMesh() override {}
  void SetShootState(ShootStateType state) { _shootState = state; }
};

// Every event kind raised, in order, with the actors it names.
struct EventRecorder {
  std::vector<Project::StageMeshEventType> types;
  std::vector<Platform::Ref<Project::ObstacleBase>> obstacles;  // source or target obstacle, per event
  std::vector<Platform::Ref<Project::Enemy>> enemies;
  std::vector<Platform::Ref<Project::Hostage>> hostages;
  std::vector<Platform::Ref<Project::WeaponBase>> weapons;

  Project::StageMeshEventCallback Callback() {
    return [this](const Project::StageMeshEvent& e) {
      types.push_back(e.type);
      obstacles.emplace_back();
      enemies.emplace_back();
      hostages.emplace_back();
      weapons.emplace_back();
      if (auto* r = e.As<Project::StageMeshEvent_OnHitWeaponToObstacle>()) {
        obstacles.back() = r->dstObstacle;
        weapons.back() = r->srcWeapon;
      } else if (auto* r2 = e.As<Project::StageMeshEvent_OnHitObstacleToEnemy>()) {
        obstacles.back() = r2->srcObstacle;
        enemies.back() = r2->dstEnemy;
      } else if (auto* r3 = e.As<Project::StageMeshEvent_OnHitObstacleToHostage>()) {
        obstacles.back() = r3->srcObstacle;
        hostages.back() = r3->dstHostage;
      }
    };
  }
};

class StageActorsFixture : public GameFixture {
 protected:
  StageActorsFixture() {
    Platform::Node* root = Platform::Node::Create("Root");
    _effects = Platform::Node::Create("EffectManager", root)->AddComponent<Vorn::EffectManager>();
    _effects->Initialize();
    _effects->AddToPool(Project::EffectId::DESTROY_SOFT_OBJ, 4);
  }

  // A weapon-layer node with a kinematic body and a small box, in the given shoot state.
  StubWeapon* MakeWeapon(Project::WeaponBase::ShootStateType state, const glm::vec3& position = {0, 0, 0}) {
    Platform::Node* n = Platform::Node::Create("Weapon");
    n->SetLayer(Project::LayerId::WEAPON);
    n->SetPosition(position);
    auto* body = n->AddComponent<Platform::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    n->AddComponent<Platform::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    auto* weapon = n->AddComponent<StubWeapon>();
    weapon->SetShootState(state);
    return weapon;
  }
  Platform::Collider* ColliderOf(Platform::Component* c) { return c->GetNode()->GetComponent<Platform::Collider>(); }

  Vorn::EffectManager* _effects = nullptr;
  EventRecorder _events;
};

}  // namespace TestSupport
