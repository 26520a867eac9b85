#pragma once
// A headless game world for the weapon suites: the shipped weapon templates, remote slow-motion values
// chosen per test, an effect manager for explosions, targets on the stage's layers and a recorder of
// the stage events a consumer hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/remote/FirebaseController.h"
#include "data/remote/RemoteConfigKey.h"
#include "data/remote/RemoteConfigSetting.h"
#include "platform/core/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "stage/Enemy.h"
#include "stage/Hostage.h"
#include "stage/ObstacleBase.h"
#include "stage/StageMeshEvent.h"
#include "support/GameFixture.h"
#include "vorn/effects/EffectManager.h"
#include "weapons/WeaponBase.h"

namespace WeaponTest {

using Platform::Node;

// What a consumer heard, reduced to what the tests compare.
struct Heard {
  Project::StageMeshEventType type;
  const void* src = nullptr;  // weapon or obstacle
  const void* dst = nullptr;  // enemy, hostage, obstacle or weapon
  const Platform::Collider* collider = nullptr;
  bool spent = false;
};

class EventLog {
 public:
  Project::StageMeshEventCallback Callback() {
    return [this](const Project::StageMeshEvent& e) { Add(e); };
  }
  const std::vector<Heard>& All() const { return _heard; }
  size_t Size() const { return _heard.size(); }
  void Clear() { _heard.clear(); }

 private:
  void Add(const Project::StageMeshEvent& e) {
    using namespace Project;
    Heard h{e.type};
    if (auto* r = e.As<StageMeshEvent_OnHitWeaponToEnemy>()) {
      h = {e.type, r->srcWeapon.Get(), r->dstEnemy.Get(), r->dstCollider.Get(), r->IsWeaponSpent()};
    } else if (auto* r2 = e.As<StageMeshEvent_OnHitWeaponToHostage>()) {
      h = {e.type, r2->srcWeapon.Get(), r2->dstHostage.Get(), r2->dstCollider.Get()};
    } else if (auto* r3 = e.As<StageMeshEvent_OnHitWeaponToObstacle>()) {
      h = {e.type, r3->srcWeapon.Get(), r3->dstObstacle.Get()};
    } else if (auto* r4 = e.As<StageMeshEvent_OnHitWeaponToWeapon>()) {
      h = {e.type, r4->srcWeapon.Get(), r4->dstWeapon.Get()};
    } else if (auto* r5 = e.As<StageMeshEvent_OnHitObstacleToEnemy>()) {
      h = {e.type, r5->srcObstacle.Get(), r5->dstEnemy.Get()};
    } else if (auto* r6 = e.As<StageMeshEvent_OnHitObstacleToHostage>()) {
      h = {e.type, r6->srcObstacle.Get(), r6->dstHostage.Get()};
    }
    _heard.push_back(h);
  }
  std::vector<Heard> _heard;
};

struct SlowTuning {
  double lv0Time = 0.0, lv0Scale = 1.0, lv1Distance = 4.0, lv1Scale = 0.4, lv2Distance = 1.0, lv2Scale = 0.15;
};

class WeaponFixture : public TestSupport::GameFixture {
 protected:
  WeaponFixture() { SetSlowTuning({}); }
  ~WeaponFixture() override {
    Project::FirebaseController::SetRemoteConfigDefaultValues(Project::RemoteConfigSetting::DEFAULT_KEY_VALUES);
  }

  static void SetSlowTuning(const SlowTuning& t) {
    using Project::RemoteConfigKey;
    Project::FirebaseController::SetRemoteConfigDefaultValues({
        {std::string(RemoteConfigKey::CATCH_CONTROL_SLOW_LV0_CONDITION_TIME), t.lv0Time},
        {std::string(RemoteConfigKey::CATCH_CONTROL_SLOW_LV0_TIME_SCALE), t.lv0Scale},
        {std::string(RemoteConfigKey::CATCH_CONTROL_SLOW_LV1_CONDITION_DISTANCE), t.lv1Distance},
        {std::string(RemoteConfigKey::CATCH_CONTROL_SLOW_LV1_TIME_SCALE), t.lv1Scale},
        {std::string(RemoteConfigKey::CATCH_CONTROL_SLOW_LV2_CONDITION_DISTANCE), t.lv2Distance},
        {std::string(RemoteConfigKey::CATCH_CONTROL_SLOW_LV2_TIME_SCALE), t.lv2Scale},
    });
  }

  // Explosions are effects: the shipped one, from a manager like the game's.
  void AddEffectManager() { Node::Create("EffectManager")->AddComponent<Vorn::EffectManager>()->Initialize(); }

  // A box on layer, with a kinematic body so that contacts with it fire whatever touches it, carrying
  // T (nothing for void).
  template <class T = void>
  Node* MakeTarget(const std::string& name, int layer, const glm::vec3& position, glm::vec3 size = {1, 1, 0.4f}) {
    Node* n = Node::Create(name);
    n->SetLayer(layer);
    n->SetPosition(position);
    if constexpr (!std::is_void_v<T>) n->AddComponent<T>();
    Node* part = Node::Create("Body", n);
    part->SetLayer(layer);
    part->AddComponent<Platform::BoxCollider>()->SetSize(size);
    auto* body = n->AddComponent<Platform::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    return n;
  }
};

}  // namespace WeaponTest
