// The obstacle parachute: a load of hard pillars rides all the way down whatever befalls it, a spent
// load or a canopy hit ends the ride early, and the release drops the load.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/physics/Rigidbody.h"
#include "platform/templates/Templates.h"
#include "stage/HardPillar.h"
#include "stage/ObstacleBomb.h"
#include "stage/ParachuteObstacle.h"
#include "support/StageActorsFixture.h"

namespace {

using Project::ParachuteObstacle;
using State = ParachuteObstacle::State;

// The parachute is driven from Initialize through StartMove to the Ground state, which it reaches
// by arriving, by its load being spent, or by a canopy hit. In each case the load must then be
// released, seen in its cleared parent and its non-kinematic body. Only the canopy hit leaves the
// burst.
class ParachuteObstacleTest : public TestSupport::StageActorsFixture {
 protected:
  ParachuteObstacle* MakeParachute(const char* path) {
    _stage = Platform::Node::Create("Stage");
    Platform::Node* n = Platform::Templates::Instantiate(path, _stage);
    EXPECT_NE(n, nullptr);
    n->SetPosition({0, 12, 0});
    auto* parachute = n->GetComponent<ParachuteObstacle>();
    parachute->Initialize();
    return parachute;
  }
  // The burst is put beside the parachute under the stage, so only the stage's direct children are
  // searched.
  bool DestroyEffectShown() const {
    for (size_t i = 0; i < _stage->ChildCount(); ++i)
      if (_stage->GetChild(i)->Name() == "EF_062") return true;
    return false;
  }
  Platform::Node* _stage = nullptr;
};

TEST_F(ParachuteObstacleTest, HardPillarsRideAllTheWayDownWhateverHappensToThem) {
  ParachuteObstacle* parachute = MakeParachute("Ingame/Obstacles/ParachuteObstacle_Crate");
  ASSERT_EQ(parachute->Obstacles().size(), 1u);
  auto* crate = parachute->GetNode()->Find("Load/Crate")->GetComponent<Project::HardPillar>();
  auto* body = crate->GetNode()->GetComponent<Platform::Rigidbody>();
  EXPECT_TRUE(crate->HasParentComponent());
  EXPECT_TRUE(body->IsKinematic());
  parachute->StartMove();
  // The target is found under the parachute itself, so its place is copied before the ride can
  // carry it along.
  const glm::vec3 target = parachute->GetNode()->Find("MoveTarget")->Position();
  RunFrames(60);
  // Set off at the crate's own position in mid-ride, so distance cannot be why nothing moves.
  crate->AddExplosionForce(crate->GetNode()->Position(), 100.0f, 5.0f);
  RunFrames(60);
  EXPECT_EQ(parachute->GetState(), State::Falling);
  EXPECT_TRUE(body->IsKinematic()) << "a carried pillar is not blown off";
  // At most ten seconds of frames; a ride that never ends fails here.
  ASSERT_TRUE(RunUntil([&] { return parachute->GetState() == State::Ground; }, 600));
  EXPECT_NEAR(glm::length(parachute->GetNode()->Position() - target), 0.0f, 1e-4f) << "the end is the target itself";
  EXPECT_FALSE(crate->HasParentComponent());
  EXPECT_FALSE(body->IsKinematic()) << "released, the crate drops";
  EXPECT_FALSE(DestroyEffectShown());
}

TEST_F(ParachuteObstacleTest, ASpentBombEndsTheRideAndACanopyHitDropsTheLoadWithTheBurst) {
  {
    ParachuteObstacle* parachute = MakeParachute("Ingame/Obstacles/ParachuteObstacle_Bomb");
    auto* bomb = parachute->GetNode()->GetComponentInChildren<Project::ObstacleBomb>();
    ASSERT_NE(bomb, nullptr);
    parachute->StartMove();
    RunFrames(10);
    EXPECT_EQ(parachute->GetState(), State::Falling) << "the bomb rides without going off";
    EXPECT_FALSE(bomb->IsAlreadyHit);
    bomb->Explode();
    // The parachute looks at its load when it updates, so it takes a frame to notice that the bomb
    // is spent.
    RunFrames(1);
    EXPECT_EQ(parachute->GetState(), State::Ground);
    EXPECT_FALSE(DestroyEffectShown());
    // MakeParachute overwrites _stage, so the first stage is cleared away while it can still be
    // reached.
    Platform::Destroy(_stage);
    RunFrames(1);
  }
  ParachuteObstacle* parachute = MakeParachute("Ingame/Obstacles/ParachuteObstacle_Bomb");
  auto* bomb = parachute->GetNode()->GetComponentInChildren<Project::ObstacleBomb>();
  parachute->StartMove();
  RunFrames(10);
  // No frame runs after this call: the state, the burst and the release must all be in place when
  // it returns.
  parachute->OnHitMesh();
  EXPECT_EQ(parachute->GetState(), State::Ground);
  EXPECT_TRUE(DestroyEffectShown());
  EXPECT_FALSE(bomb->HasParentComponent());
  EXPECT_FALSE(bomb->GetNode()->GetComponent<Platform::Rigidbody>()->IsKinematic()) << "the bomb falls";
}

}  // namespace
