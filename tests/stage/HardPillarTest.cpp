// Crates and columns: what their bodies fall on is reported, a blast pushes them unless a parachute
// carries them, and a parachute's release drops them.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/physics/Rigidbody.h"
#include "platform/templates/Templates.h"
#include "stage/Enemy.h"
#include "stage/HardPillar.h"
#include "stage/Hostage.h"
#include "support/StageActorsFixture.h"

namespace {

using Project::HardPillar;
using Project::StageMeshEventType;

// Crates and columns come from templates and run under the shared stage fixture, which steps
// frames and records the stage events they raise. One test lets physics drop a crate onto a figure
// and reads the recorded event. The others call the carrier and blast methods directly and read
// each body's kinematic flag: a kinematic body is held, a non-kinematic one is free to fall or be
// pushed.
class HardPillarTest : public TestSupport::StageActorsFixture {
 protected:
  HardPillar* MakePillar(const char* path, const glm::vec3& position) {
    Platform::Node* n = Platform::Templates::Instantiate(path);
    EXPECT_NE(n, nullptr);
    n->SetPosition(position);
    auto* pillar = n->GetComponent<HardPillar>();
    pillar->Initialize();
    pillar->SetStageEventCallback(_events.Callback());
    return pillar;
  }
  static std::vector<Platform::Rigidbody*> Bodies(HardPillar* p) {
    return p->GetNode()->GetComponentsInChildren<Platform::Rigidbody>();
  }
};

TEST_F(HardPillarTest, AToppledCrateReportsTheHostageAndTheEnemyItFallsOn) {
  struct Case {
    int layer;
    StageMeshEventType type;
  };
  // The type in the DEFAULT row is never compared, because that case expects no event at all.
  for (const Case c : {Case{Project::LayerId::HOSTAGE, StageMeshEventType::HitObstacleToHostage},
                       Case{Project::LayerId::ENEMY, StageMeshEventType::HitObstacleToEnemy},
                       Case{Project::LayerId::DEFAULT, StageMeshEventType::HitWeaponToEnemy}}) {
    SCOPED_TRACE(c.layer);
    // An event left from the case before would end the wait below at once, so each case starts
    // with an empty record.
    _events = {};
    // The parachute's single crate, left alone, falls onto a figure's limb.
    Platform::Node* parachute = Platform::Templates::Instantiate("Ingame/Obstacles/ParachuteObstacle_Crate");
    ASSERT_NE(parachute, nullptr);
    HardPillar* crate = parachute->Find("Load/Crate")->GetComponent<HardPillar>();
    crate->Initialize();
    crate->SetStageEventCallback(_events.Callback());
    Platform::Node* figure = Platform::Node::Create("Figure");
    figure->SetLayer(c.layer);
    Platform::Component* who = nullptr;
    // The component sits on the figure while the collider sits on its child limb, so the pointer
    // in the event shows that the crate found the owner from the limb it struck.
    if (c.layer == Project::LayerId::HOSTAGE) who = figure->AddComponent<Project::Hostage>();
    if (c.layer == Project::LayerId::ENEMY) who = figure->AddComponent<Project::Enemy>();
    Platform::Node* limb = Platform::Node::Create("Limb", figure);
    limb->SetLayer(c.layer);
    limb->SetPosition({0, -1.0f, 0});
    limb->AddComponent<Platform::BoxCollider>()->SetSize({1, 1, 1});
    // The result is not checked here because the DEFAULT case is meant to run out all 90 frames
    // without an event.
    RunUntil([&] { return !_events.types.empty(); }, 90);
    if (c.layer == Project::LayerId::DEFAULT) {
      EXPECT_TRUE(_events.types.empty()) << "anything else it lands on is not news";
    } else {
      ASSERT_FALSE(_events.types.empty());
      EXPECT_EQ(_events.types[0], c.type);
      EXPECT_EQ(_events.obstacles[0].Get(), crate);
      if (c.layer == Project::LayerId::HOSTAGE) {
        EXPECT_EQ(_events.hostages[0].Get(), who);
      } else {
        EXPECT_EQ(_events.enemies[0].Get(), who);
      }
    }
    // Destruction is carried out when a frame runs, so the frame below clears the old crate and
    // figure before the next case builds its own.
    Platform::Destroy(parachute);
    Platform::Destroy(figure);
    RunFrames(1);
  }
}

TEST_F(HardPillarTest, ABlastPushesItsBodiesOnlyWhenItIsNotCarriedAndTheForceIsReal) {
  HardPillar* pillar = MakePillar("Ingame/Obstacles/HardPillar_StoneColumn", {0, 0, 0});
  RunFrames(1);  // the bodies join the world
  ASSERT_TRUE(pillar->HasRigidBody());
  Platform::Node* carrier = Platform::Node::Create("Carrier");
  pillar->InitializeByParent(carrier);
  for (auto* body : Bodies(pillar)) EXPECT_TRUE(body->IsKinematic()) << "it rides the parachute";
  pillar->AddExplosionForce({0, 1, -1}, 50.0f, 5.0f);
  for (auto* body : Bodies(pillar)) EXPECT_TRUE(body->IsKinematic()) << "a carried pillar is not pushed";
  pillar->DetachFromParent();
  for (auto* body : Bodies(pillar)) EXPECT_FALSE(body->IsKinematic()) << "released, it drops";
  // Held again by hand, so that a push from the zero-force blast would show as a cleared flag.
  for (auto* body : Bodies(pillar)) body->SetIsKinematic(true);
  pillar->AddExplosionForce({0, 1, -1}, 0.0f, 5.0f);
  for (auto* body : Bodies(pillar)) EXPECT_TRUE(body->IsKinematic()) << "no force, no push";
  // The blast sits at z -1 and the pillar at z 0, so being pushed away means a positive z velocity
  // once a frame has run.
  pillar->AddExplosionForce({0, 2, -1}, 50.0f, 5.0f);
  RunFrames(1);
  for (auto* body : Bodies(pillar)) {
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_GT(body->Velocity().z, 0.0f) << body->GetNode()->Name() << " is pushed away from the blast";
  }
}

// The last two calls have no expectation of their own: with no bodies they must simply return.
TEST_F(HardPillarTest, APillarWithoutBodiesHasNoneToPush) {
  Platform::Node* n = Platform::Node::Create("Wall");
  auto* pillar = n->AddComponent<HardPillar>();
  pillar->Initialize();
  EXPECT_FALSE(pillar->HasRigidBody());
  pillar->AddExplosionForce({0, 0, 0}, 10.0f, 1.0f);
  pillar->DetachFromParent();
}

}  // namespace
