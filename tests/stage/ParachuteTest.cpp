// The enemy parachute: its fall onto the landing point, the canopy hit that brings every rider down
// as beaten, the box's events passed on, and the landing that lets the riders go.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/templates/Templates.h"
#include "stage/Enemy.h"
#include "stage/Parachute.h"
#include "stage/ParachuteBox.h"
#include "stage/ParachuteMesh.h"
#include "support/StageActorsFixture.h"

namespace {

using Project::Enemy;
using Project::Parachute;
using Project::StageMeshEventType;
using Shoot = Project::WeaponBase::ShootStateType;

// The enemy parachute waits in Stopped, falls after StartMove and ends in Ground, and the tests
// compare what each way of ending does. A landing is silent and lets the riders go. A canopy hit
// reports every rider and shows the burst. Riders already beaten fold it without either. Events
// arrive in the fixture's record, while _riders keeps the enemies in the order they were added.
class ParachuteTest : public TestSupport::StageActorsFixture {
 protected:
  // The parachute at (0, 10, 0) under a stage node, with riders hanging one unit below its origin.
  Parachute* MakeParachute(const char* path, int riders) {
    _stage = Platform::Node::Create("Stage");
    Platform::Node* n = Platform::Templates::Instantiate(path, _stage);
    EXPECT_NE(n, nullptr);
    n->SetPosition({0, 10, 0});
    Platform::Node* parent = n->Find("EnemyParent");
    parent->SetLocalPosition({0, -1, 0});
    // The riders are hung up before Initialize, which is the call that gathers them and marks them
    // as carried.
    for (int i = 0; i < riders; ++i) {
      Platform::Node* rider = Platform::Node::Create("Rider", parent);
      rider->SetLayer(Project::LayerId::ENEMY);
      _riders.push_back(rider->AddComponent<Enemy>());
    }
    auto* parachute = n->GetComponent<Parachute>();
    parachute->Initialize(nullptr, nullptr, nullptr);
    parachute->SetStageEventCallback(_events.Callback());
    return parachute;
  }
  // The burst appears beside the parachute, so the stage's direct children are where to look.
  bool DestroyEffectShown() const {
    for (size_t i = 0; i < _stage->ChildCount(); ++i)
      if (_stage->GetChild(i)->Name() == "EF_062") return true;
    return false;
  }

  Platform::Node* _stage = nullptr;
  std::vector<Enemy*> _riders;
};

TEST_F(ParachuteTest, ItFallsSoThatTheRidersComeDownOnTheTargetThenLetsThemGo) {
  Parachute* parachute = MakeParachute("Ingame/Actors/Parachute_Enemy", 2);
  EXPECT_EQ(parachute->Enemies().size(), 2u);
  for (Enemy* rider : _riders) EXPECT_TRUE(rider->HasParentComponent());
  // Template target: eight units below the origin. The riders hang one unit below it.
  Platform::Node* target = parachute->GetNode()->Find("MoveTarget");
  target->SetPosition({3, 0, 4});
  // Half a second without StartMove, in which nothing may move.
  RunFrames(30);
  EXPECT_EQ(parachute->GetState(), Parachute::State::Stopped);
  EXPECT_EQ(parachute->GetNode()->Position(), glm::vec3(0, 10, 0)) << "it waits for the battle";
  parachute->StartMove();
  // The riders hang at -1, so the origin must stop one unit above the target for them to touch it:
  // 0 - (-1) gives y 1, with x and z taken from the target.
  const glm::vec3 end{3, 1, 4};
  EXPECT_EQ(parachute->EndPosition(), end);
  // The way is (3, -9, 4), about 10.3 units long, which at 1.5 units a second takes about 6.9
  // seconds.
  EXPECT_NEAR(parachute->MoveDuration(), glm::length(end - glm::vec3(0, 10, 0)) / 1.5f, 1e-4f);
  // Thirty frames for each second of the ride make half of it. Rounding down loses less than one
  // frame, about 0.02 in y, well within the 0.1 allowed around 5.5.
  RunFrames(static_cast<int>(parachute->MoveDuration() * 30.0f));
  const glm::vec3 half = parachute->GetNode()->Position();
  EXPECT_NEAR(half.y, 5.5f, 0.1f) << "linear: halfway in half the time";
  EXPECT_EQ(parachute->GetState(), Parachute::State::Falling);
  ASSERT_TRUE(RunUntil([&] { return parachute->GetState() == Parachute::State::Ground; }, 600));
  EXPECT_NEAR(glm::length(parachute->GetNode()->Position() - end), 0.0f, 1e-4f);
  EXPECT_FALSE(DestroyEffectShown()) << "a landing plays no burst";
  EXPECT_TRUE(_events.types.empty());
  for (Enemy* rider : _riders) {
    EXPECT_FALSE(rider->HasParentComponent());
    EXPECT_EQ(rider->GroupId(), 0) << "in no group until the stage takes it in";
  }
  // A quarter-second fold takes 15 frames, so 20 are enough for the canopy to be gone.
  RunFrames(20);
  EXPECT_EQ(parachute->GetNode()->Find("Canopy"), nullptr) << "the canopy folds and goes";
  EXPECT_EQ(_riders[0]->GetNode()->Parent(), parachute->GetNode()->Find("EnemyParent")) << "riders stay put";
}

TEST_F(ParachuteTest, ACanopyHitReportsEveryRiderThenFoldsWithTheBurst) {
  Parachute* parachute = MakeParachute("Ingame/Actors/Parachute_Enemy", 3);
  // Called while still Stopped, so it must neither report nor fold.
  parachute->OnHitMesh();
  EXPECT_TRUE(_events.types.empty()) << "only while falling";
  parachute->StartMove();
  RunFrames(10);
  Platform::Node* canopy = parachute->GetNode()->Find("Canopy");
  // Goes through the canopy's own trigger, not OnHitMesh, so the whole path is covered: the weapon
  // is remembered, judged on the next update, and then passed to the parachute.
  canopy->GetComponent<Project::ParachuteMesh>()->OnTriggerEnter(ColliderOf(MakeWeapon(Shoot::ShotFromPlayer)));
  EXPECT_TRUE(_events.types.empty()) << "judged on the next update";
  RunFrames(1);
  ASSERT_EQ(_events.types.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(_events.types[i], StageMeshEventType::HitObstacleToEnemy);
    // The riders are reported as struck by an obstacle, but the event names none.
    EXPECT_EQ(_events.obstacles[i].Get(), nullptr);
    EXPECT_EQ(_events.enemies[i].Get(), _riders[i]) << "in order";
  }
  EXPECT_EQ(parachute->GetState(), Parachute::State::Ground);
  EXPECT_TRUE(DestroyEffectShown());
  const glm::vec3 where = parachute->GetNode()->Position();
  RunFrames(30);
  EXPECT_EQ(parachute->GetNode()->Position(), where) << "it stops where it was hit";
  // The state is Ground by now, so a further hit must add no second set of events.
  parachute->OnHitMesh();
  EXPECT_EQ(_events.types.size(), 3u) << "folded once";
}

TEST_F(ParachuteTest, RidersAllBeatenInTheAirFoldItWithoutTheBurst) {
  Parachute* parachute = MakeParachute("Ingame/Actors/Parachute_Enemy", 2);
  parachute->StartMove();
  RunFrames(5);
  for (Enemy* rider : _riders) rider->AddDamageInfinity(nullptr);
  if (!_riders[0]->IsBeated()) GTEST_SKIP() << "needs the enemies' own damage rules";
  // The parachute finds out that its riders are beaten on its own update. They were beaten
  // elsewhere, so it must not report them a second time.
  RunFrames(1);
  EXPECT_EQ(parachute->GetState(), Parachute::State::Ground);
  EXPECT_FALSE(DestroyEffectShown());
  EXPECT_TRUE(_events.types.empty());
}

TEST_F(ParachuteTest, TheBoxPassesThePlayersHitOnWhileFalling) {
  Parachute* parachute = MakeParachute("Ingame/Actors/Parachute_EnemyBox", 0);
  auto* box = parachute->GetNode()->Find("Box")->GetComponent<Project::ParachuteBox>();
  TestSupport::StubWeapon* weapon = MakeWeapon(Shoot::ShotFromPlayer);
  box->OnTriggerEnter(ColliderOf(weapon));
  EXPECT_TRUE(_events.types.empty()) << "not before it falls";
  parachute->StartMove();
  // This one must be ignored, so the single event counted below belongs to the player's weapon.
  // Unlike the canopy, the box reports at once, without waiting for an update.
  box->OnTriggerEnter(ColliderOf(MakeWeapon(Shoot::ShotFromEnemy)));
  box->OnTriggerEnter(ColliderOf(weapon));
  ASSERT_EQ(_events.types.size(), 1u);
  EXPECT_EQ(_events.types[0], StageMeshEventType::HitWeaponToObstacle);
  EXPECT_EQ(_events.obstacles[0].Get(), box);
  // With no riders aboard, an empty list must not pass for all riders beaten, or the parachute
  // would fold on its first update.
  RunFrames(30);
  EXPECT_EQ(parachute->GetState(), Parachute::State::Falling) << "a box-only parachute rides all the way down";
  ASSERT_TRUE(RunUntil([&] { return parachute->GetState() == Parachute::State::Ground; }, 600));
  RunFrames(20);
  EXPECT_EQ(parachute->GetNode()->Find("Box"), nullptr) << "the box folds and goes";
}

}  // namespace
