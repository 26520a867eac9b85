// The straw screen: enemy weapons fly through it, the player's weapon smashes it once and reports it.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/templates/Templates.h"
#include "stage/SoftPillar.h"
#include "support/StageActorsFixture.h"

namespace {

using Project::SoftPillar;
using Project::StageMeshEventType;
using Shoot = Project::WeaponBase::ShootStateType;

// Drives a straw-screen pillar through physics contacts and direct calls, reading the outcome from
// its hit flag, the node's active state, the recorded stage events and the pooled smash effect.
// Both tests get their pillar from one helper, which wires it to the shared event recorder. The
// contact test repeats one scene for each weapon state and clears that recorder every time round.
class SoftPillarTest : public TestSupport::StageActorsFixture {
 protected:
  // The null check is an EXPECT because gtest's ASSERT macros return without a value and cannot be
  // used in a function that returns a pointer.
  SoftPillar* MakePillar() {
    Platform::Node* n = Platform::Templates::Instantiate("Ingame/Obstacles/SoftPillar_StrawScreen");
    EXPECT_NE(n, nullptr);
    auto* pillar = n->GetComponent<SoftPillar>();
    pillar->Initialize();
    pillar->SetStageEventCallback(_events.Callback());
    return pillar;
  }
};

TEST_F(SoftPillarTest, OnlyThePlayersWeaponSmashesItThroughRealContacts) {
  struct Case {
    Shoot state;
    bool smashed;
  };
  for (const Case c :
       {Case{Shoot::ShotFromEnemy, false}, Case{Shoot::Stopped, false}, Case{Shoot::ShotFromPlayer, true}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // The recorder gathers events across cases, so without this reset index 0 could belong to an
    // earlier one.
    _events = {};
    SoftPillar* pillar = MakePillar();
    Platform::Node* pillarNode = pillar->GetNode();
    pillarNode->SetPosition({0, 0, 10});
    TestSupport::StubWeapon* weapon = MakeWeapon(c.state, {0, 1, 10});
    RunFrames(2);
    EXPECT_EQ(pillar->IsAlreadyHit, c.smashed);
    EXPECT_EQ(pillarNode->ActiveSelf(), !c.smashed);
    if (c.smashed) {
      ASSERT_EQ(_events.types.size(), 1u);
      EXPECT_EQ(_events.types[0], StageMeshEventType::HitWeaponToObstacle);
      EXPECT_EQ(_events.weapons[0].Get(), weapon);
      EXPECT_EQ(_events.obstacles[0].Get(), pillar);
      EXPECT_EQ(_effects->PoolInUseCount(Project::EffectId::DESTROY_SOFT_OBJ), 1);
    } else {
      EXPECT_TRUE(_events.types.empty());
    }
    // The effect has to return to its pool even though the pillar is already gone; 70 frames at 60
    // a second is about 1.17 seconds.
    Platform::Destroy(pillarNode);
    Platform::Destroy(weapon->GetNode());
    RunFrames(70);
    EXPECT_EQ(_effects->PoolInUseCount(Project::EffectId::DESTROY_SOFT_OBJ), 0) << "the smash is handed back";
  }
}

TEST_F(SoftPillarTest, CrashHappensOnceAndNeedsNoConsumer) {
  SoftPillar* pillar = MakePillar();
  pillar->UnsetStageEventCallback();
  pillar->Crash();
  pillar->Crash();
  EXPECT_TRUE(pillar->IsAlreadyHit);
  EXPECT_FALSE(pillar->GetNode()->ActiveSelf());
  EXPECT_EQ(_effects->PoolInUseCount(Project::EffectId::DESTROY_SOFT_OBJ), 1);
  // A player's weapon arriving after the crash raises nothing.
  pillar->SetStageEventCallback(_events.Callback());
  // The pillar is inactive by now, so the handler is called directly instead of waiting for a
  // contact.
  pillar->OnTriggerEnter(ColliderOf(MakeWeapon(Shoot::ShotFromPlayer)));
  EXPECT_TRUE(_events.types.empty());
}

}  // namespace
