// A canopy: a player's weapon counts only if it is still the player's on the next update; folding
// flattens it sideways in a quarter second, or an eighth when destroyed. The box folds downwards.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "stage/ParachuteBox.h"
#include "stage/ParachuteMesh.h"
#include "support/StageActorsFixture.h"

namespace {

using Project::ParachuteMesh;
using Shoot = Project::WeaponBase::ShootStateType;

// Canopy and box are built on bare nodes. Trigger entries are made by hand, so a weapon can change
// between the contact and the update that judges it. Folds are timed by counting frames against
// their callbacks.
class ParachuteMeshTest : public TestSupport::StageActorsFixture {};

TEST_F(ParachuteMeshTest, AWeaponCaughtBeforeTheNextUpdateIsNoHit) {
  Platform::Node* n = Platform::Node::Create("Canopy");
  auto* canopy = n->AddComponent<ParachuteMesh>();
  int hits = 0;
  canopy->Initialize([&] { ++hits; });
  TestSupport::StubWeapon* weapon = MakeWeapon(Shoot::ShotFromPlayer);
  canopy->OnTriggerEnter(ColliderOf(MakeWeapon(Shoot::ShotFromEnemy)));
  RunFrames(1);
  EXPECT_EQ(hits, 0) << "an enemy's weapon is not remembered";
  canopy->OnTriggerEnter(ColliderOf(weapon));
  weapon->SetShootState(Shoot::Stopped);  // caught meanwhile
  RunFrames(2);
  EXPECT_EQ(hits, 0);
  weapon->SetShootState(Shoot::ShotFromPlayer);
  canopy->OnTriggerEnter(ColliderOf(weapon));
  // More than one update, so a weapon that was not forgotten after its hit would be counted again.
  RunFrames(3);
  EXPECT_EQ(hits, 1) << "once, then forgotten";
  canopy->OnTriggerEnter(ColliderOf(weapon));
  // Removed at once, not at the end of a frame, so the canopy's next update already finds the
  // weapon gone.
  Platform::DestroyImmediate(weapon->GetNode());
  RunFrames(2);
  EXPECT_EQ(hits, 1) << "a weapon gone meanwhile is no hit";
}

TEST_F(ParachuteMeshTest, FoldingTakesAQuarterOrAnEighthOfASecond) {
  struct Case {
    bool destroyed;
    int frames;
  };
  RunFrames(1);  // a frame's time, for the first step of each fold
  // At sixty frames a second a quarter second is 15 frames and an eighth is 7.5, so 8.
  for (const Case c : {Case{false, 15}, Case{true, 8}}) {
    SCOPED_TRACE(c.destroyed);
    Platform::Node* canopyNode = Platform::Node::Create("Canopy");
    // Three different values, so a fold along the wrong axis shows up.
    canopyNode->SetLocalScale({2, 3, 4});
    Platform::Node* boxNode = Platform::Node::Create("Box");
    boxNode->SetLocalScale({2, 3, 4});
    int done = 0;
    canopyNode->AddComponent<ParachuteMesh>()->Fold(c.destroyed, [&] { ++done; });
    boxNode->AddComponent<Project::ParachuteBox>()->Fold(c.destroyed, [&] { ++done; });
    // The fold steps once when called, so 13 more frames make 14 of 15, and 6 make 7 of 7.5: both
    // just short of the end.
    RunFrames(c.frames - 2);
    EXPECT_EQ(done, 0);
    EXPECT_GT(canopyNode->LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(canopyNode->LocalScale().y, 3.0f);
    RunFrames(3);
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(canopyNode->LocalScale().x, 0.0f, 1e-5f);
    EXPECT_NEAR(canopyNode->LocalScale().z, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(canopyNode->LocalScale().y, 3.0f);
    EXPECT_NEAR(boxNode->LocalScale().y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(boxNode->LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(boxNode->LocalScale().z, 4.0f);
  }
}

}  // namespace
