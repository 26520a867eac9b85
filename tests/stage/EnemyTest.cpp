/*
 * Drives whole enemies frame by frame through hit points, walking, damage, throwing, defeat and
 * riding a parachute. Remote values are set before BuildEnemy, which initialises the enemy; the
 * test then gives an order and runs frames until its effect must have shown. Expected times are
 * written as frame counts at 60 per second, with room to spare. EnemyThrowTest adds a log of the
 * throw callbacks and a frame counter for tests that need to know when a weapon left. Tests that
 * loop over cases destroy the stage and run a frame after each, so no earlier enemy acts in the
 * next.
 */
#include "stage/Enemy.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "StageActorFixture.h"
#include "data/remote/RemoteConfigKey.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/physics/Rigidbody.h"
#include "stage/Character.h"
#include "util/LayerId.h"
#include "weapons/WeaponBase.h"

namespace {

using Project::Enemy;
using StageActorTest::FRAME;

class EnemyTest : public StageActorTest::StageActorFixture {};

// The result is the authored value less the modifier, held to at least 1: 5 - 1 gives 4, while 2 -
// 7 would be -5 and becomes 1.
TEST_F(EnemyTest, HitPointsLoseTheRemoteModifierButNeverFallBelowOne) {
  struct Case {
    int maxHp;
    int64_t modifier;
    int hp;
  };
  for (const Case c : {Case{1, 1, 1}, Case{5, 1, 4}, Case{3, 0, 3}, Case{2, 7, 1}}) {
    // Must come before the build, because the hit points are worked out while the enemy is
    // initialised.
    SetRemote({{std::string(Project::RemoteConfigKey::ENEMY_HP_SUBTRACT_MODIFIER), c.modifier}});
    Enemy* enemy = BuildEnemy({{"_maxHp", c.maxHp}});
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->Hp(), c.hp) << "maxHp " << c.maxHp << " modifier " << c.modifier;
    Platform::Destroy(_stage);
    RunFrames(1);
  }
}

TEST_F(EnemyTest, InitialisationPutsTheWholeBodyOnTheEnemyLayerKinematicAndIdle) {
  Enemy* enemy = BuildEnemy({{"_weaponId", 1}});
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->GetNode()->Layer(), Project::LayerId::ENEMY);
  // A child is checked as well as the root, since the layer has to reach every limb that can be
  // hit.
  EXPECT_EQ(enemy->GetNode()->Find("Head")->Layer(), Project::LayerId::ENEMY);
  EXPECT_STREQ(enemy->DefaultAnimationTrigger(), "BowIdle");
  EXPECT_EQ(enemy->InstanceId(), enemy->GetNode()->GetInstanceID());
  // Makes sure the loop below has bodies to look at.
  ASSERT_EQ(enemy->GetCharacter()->Rigidbodies().size(), 3u);
  for (const auto& body : enemy->GetCharacter()->Rigidbodies()) {
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
  }
  RunFrames(2);
  EXPECT_EQ(AnimatorOf(enemy)->CurrentStateName(), "BowIdle");
}

TEST_F(EnemyTest, AFigureWithoutAHeadColliderIsOneWarningNamingTheEnemy) {
  Enemy* enemy = BuildEnemy({});
  ASSERT_NE(enemy, nullptr);
  // Renaming the node hides the head from a lookup by name, and initialising again repeats that
  // lookup.
  enemy->GetNode()->Find("Head")->SetName("Helmet");
  // Opened after the build, so only messages from the second Initialize are counted.
  Platform::Log::Capture capture;
  enemy->Initialize(_camera, _player, &_commonData);
  ASSERT_EQ(capture.Count(Platform::Log::Level::Warning), 1u);
  const std::string text = capture.Entries().front().text;
  EXPECT_NE(text.find("Stage/Enemy"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Head\""), std::string::npos) << text;
}

TEST_F(EnemyTest, AnEnemyWithoutARouteNeverWalks) {
  Enemy* enemy = BuildEnemy({{"_maxHp", 3}});
  ASSERT_NE(enemy, nullptr);
  EXPECT_FALSE(enemy->IsWalkingEnabled());
  enemy->PlayWalking(false);
  EXPECT_EQ(enemy->GetWalkingState(), Enemy::WalkingState::NotWalkable);
  enemy->AddDamage(1, nullptr);
  // A damage motion is over within 33 frames, so 40 also cover the moment after it, when an enemy
  // with a route would walk on.
  RunFrames(40);
  EXPECT_FALSE(enemy->IsDamaged());
  EXPECT_NE(AnimatorOf(enemy)->CurrentStateName(), "Walk");
  // Compared exactly, as an enemy that never walks is never moved at all.
  EXPECT_EQ(enemy->GetNode()->Position(), glm::vec3(0.0f));
}

// The places the enemy stands still at, in order, while it walks for the given time.
std::vector<glm::vec3> Stops(Enemy* enemy, float seconds, const std::function<void()>& runFrame) {
  std::vector<glm::vec3> stops;
  for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
    runFrame();
    // These are the states in which the enemy stands at a point: about to turn to the next one, or
    // finished with the route.
    if (enemy->GetWalkingState() == Enemy::WalkingState::TurningInit ||
        enemy->GetWalkingState() == Enemy::WalkingState::NotWalkable) {
      const glm::vec3 p = enemy->GetNode()->Position();
      // A stop seen over several frames is stored once. Only the last stop is compared, so coming
      // back to an earlier point counts again.
      if (stops.empty() || glm::distance(stops.back(), p) > 0.01f) stops.push_back(p);
    }
  }
  return stops;
}

// The place where the enemy was built closes the loop, so the order is p0, p1, the origin and p0
// again. That is about 8.8 units, or 2.2 s at speed 4, which leaves the rest of the 4 s for
// turning.
TEST_F(EnemyTest, ALoopingRouteVisitsEveryPointThenTheStartAndAgain) {
  const glm::vec3 p0{0, 0, 2}, p1{2, 0, 2};
  Enemy* enemy = BuildEnemy({{"_walkingSpeed", 4.0}, {"_walkingStopsAtRouteEnd", false}}, {p0, p1});
  ASSERT_NE(enemy, nullptr);
  enemy->PlayWalking(false);
  // Walking starts with a turn towards the first point, already set before any frame runs.
  EXPECT_EQ(enemy->GetWalkingState(), Enemy::WalkingState::TurningLoop);
  const auto stops = Stops(enemy, 4.0f, [&] { RunFrames(1); });
  // Has to stop the test when it fails, since the lines below index four stops.
  ASSERT_GE(stops.size(), 4u);
  EXPECT_LT(glm::distance(stops[0], p0), 1e-3f);
  EXPECT_LT(glm::distance(stops[1], p1), 1e-3f);
  EXPECT_LT(glm::distance(stops[2], glm::vec3(0.0f)), 1e-3f);
  EXPECT_LT(glm::distance(stops[3], p0), 1e-3f);
  EXPECT_TRUE(enemy->IsWalkingEnabled());
}

TEST_F(EnemyTest, AStoppingRouteEndsAtItsLastPointFacingThePlayerForGood) {
  const glm::vec3 p0{0, 0, 2}, p1{2, 0, 2};
  Enemy* enemy = BuildEnemy({{"_walkingSpeed", 4.0}, {"_walkingStopsAtRouteEnd", true}}, {p0, p1});
  ASSERT_NE(enemy, nullptr);
  enemy->PlayWalking(false);
  RunFrames(1);
  EXPECT_EQ(AnimatorOf(enemy)->CurrentStateName(), "Walk");
  // The route is 4 units long, one second at speed 4; the other three are for the turns.
  RunFrames(4 * 60);
  EXPECT_LT(glm::distance(enemy->GetNode()->Position(), p1), 1e-3f);
  EXPECT_FALSE(enemy->IsWalkingEnabled());
  EXPECT_EQ(enemy->GetWalkingState(), Enemy::WalkingState::NotWalkable);
  const glm::vec3 toPlayer = glm::normalize(glm::vec3(0, 0, 10) - p1);
  EXPECT_GT(glm::dot(enemy->GetNode()->Forward(), toPlayer), 0.999f);
  EXPECT_EQ(AnimatorOf(enemy)->CurrentStateName(), "AxeIdle");
  // A finished route can't be started again: the enemy stays at its last point.
  enemy->PlayWalking(false);
  RunFrames(60);
  EXPECT_LT(glm::distance(enemy->GetNode()->Position(), p1), 1e-3f);
}

TEST_F(EnemyTest, AHitFreezesAWalkingEnemyForItsDamageMotionThenItWalksOn) {
  Enemy* enemy = BuildEnemy({{"_maxHp", 3}, {"_walkingSpeed", 1.0}}, {{0, 0, 5}});
  ASSERT_NE(enemy, nullptr);
  enemy->PlayWalking(false);
  RunFrames(30);
  const glm::vec3 hitAt = enemy->GetNode()->Position();
  // Proves the enemy was really under way, or standing still after the hit would mean nothing.
  ASSERT_GT(hitAt.z, 0.05f);
  // Compared with the value before the hit, since the remote modifier can make it lower than the
  // authored 3.
  const int hpBefore = enemy->Hp();
  enemy->AddDamage(1, nullptr);
  EXPECT_TRUE(enemy->IsDamaged());
  RunFrames(1);
  EXPECT_EQ(AnimatorOf(enemy)->CurrentStateName(), "Damage");
  // 28 frames after the hit it still hasn't moved; five frames later the motion is over and it
  // walks. The two checks pin the length of the motion to about half a second.
  RunFrames(27);
  EXPECT_EQ(enemy->GetNode()->Position(), hitAt);
  RunFrames(5);
  EXPECT_FALSE(enemy->IsDamaged());
  EXPECT_EQ(AnimatorOf(enemy)->CurrentStateName(), "Walk");
  // Ten frames at speed 1 cover about 0.17 units, more than the 0.05 asked for.
  RunFrames(10);
  EXPECT_GT(enemy->GetNode()->Position().z, hitAt.z + 0.05f);
  EXPECT_EQ(enemy->Hp(), hpBefore - 1);
}

// Counts each callback, so a report made twice shows up as well as one that is missing. A
// shotFrame of -1 means no release so far.
struct ThrowLog {
  int started = 0, cancelled = 0, shot = 0;
  int shotFrame = -1;
};

class EnemyThrowTest : public EnemyTest {
 protected:
  // The callbacks hold a pointer to the fixture and write into its log, so a test with several
  // cases clears the log before arming the next enemy.
  void Arm(Enemy* enemy, bool ignoreDelay) {
    enemy->PlayWeaponShootMotion(
        ignoreDelay, [this](Enemy*) { ++_log.started; }, [this](Enemy*) { ++_log.cancelled; },
        [this](Enemy*) {
          ++_log.shot;
          _log.shotFrame = _frame;
        });
  }
  // Counts the frame before running it, so a callback in the first frame is logged as frame 1.
  // Frames run directly through RunFrames are not counted.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++_frame;
      RunFrames(1);
    }
  }
  ThrowLog _log;
  int _frame = 0;
};

TEST_F(EnemyThrowTest, TheReleaseComesAfterTheStaggerAndTheWeaponsSwing) {
  struct Case {
    int weaponId;
    float shootDelay;
    bool ignoreDelay;
    float releaseSeconds;
  };
  for (const Case c : {Case{2, 0.0f, false, 0.65f}, Case{2, 0.5f, false, 1.15f}, Case{2, 0.5f, true, 0.65f},
                       Case{3, 0.0f, false, 0.75f}, Case{6, 1.0f, true, 0.65f}}) {
    _log = {};
    _frame = 0;
    Enemy* enemy = BuildEnemy({{"_weaponId", c.weaponId}, {"_shootDelay", c.shootDelay}});
    ASSERT_NE(enemy, nullptr);
    Arm(enemy, c.ignoreDelay);
    EXPECT_TRUE(enemy->IsShotStandby());
    // The start is reported from within the arming call, before any frame.
    EXPECT_EQ(_log.started, 1);
    Run(120);
    EXPECT_EQ(_log.shot, 1) << "weapon " << c.weaponId;
    EXPECT_EQ(_log.cancelled, 0);
    // 0.65 s is frame 39; the tolerance allows for the release falling two frames to either side.
    EXPECT_NEAR(static_cast<float>(_log.shotFrame) * FRAME, c.releaseSeconds, 2.5f * FRAME)
        << "weapon " << c.weaponId << " delay " << c.shootDelay << " ignore " << c.ignoreDelay;
    EXPECT_FALSE(enemy->IsShotStandby());
    ASSERT_EQ(enemy->ShotWeapons().size(), 1u);
    EXPECT_EQ(enemy->ShotWeapons()[0]->ShootState(), Project::WeaponBase::ShootStateType::ShotFromEnemy);
    EXPECT_EQ(enemy->ShootSpeed(), 6.0f) << "no authored speed means the default";
    Platform::Destroy(_stage);
    RunFrames(1);
  }
}

// An authored speed of zero or less counts as not set and becomes 6. The result is then held to
// the remote range, so 30 becomes 20, and 4 with a minimum of 5 becomes 5.
TEST_F(EnemyThrowTest, ThrowSpeedsAreHeldToTheRemoteRangeAndWrittenBack) {
  struct Case {
    float authored;
    double min, max;
    float thrown;
  };
  for (const Case c : {Case{0.0f, 0.0, 20.0, 6.0f}, Case{-3.0f, 0.0, 20.0, 6.0f}, Case{30.0f, 0.0, 20.0, 20.0f},
                       Case{4.0f, 5.0, 20.0, 5.0f}}) {
    SetRemote({{std::string(Project::RemoteConfigKey::ENEMY_WEAPON_MIN_VELOCITY), c.min},
               {std::string(Project::RemoteConfigKey::ENEMY_WEAPON_MAX_VELOCITY), c.max}});
    Enemy* enemy = BuildEnemy({{"_shootSpeed", c.authored}});
    ASSERT_NE(enemy, nullptr);
    Arm(enemy, true);
    // One second is enough, as the delay is ignored and the swing takes 0.65 s.
    Run(60);
    ASSERT_EQ(enemy->ShotWeapons().size(), 1u) << "authored " << c.authored;
    // The enemy itself reports the corrected speed, not the authored one.
    EXPECT_EQ(enemy->ShootSpeed(), c.thrown);
    EXPECT_NEAR(glm::length(enemy->ShotWeapons()[0]->Velocity()), c.thrown, 1e-3f);
    Platform::Destroy(_stage);
    RunFrames(1);
  }
}

TEST_F(EnemyThrowTest, TheMotionStartsAtOnceWithoutAStagger) {
  Enemy* enemy = BuildEnemy({{"_shootDelay", 0.0}});
  ASSERT_NE(enemy, nullptr);
  Arm(enemy, false);
  // Without a delay the trigger is already waiting when the arming call returns; the next frame
  // hands it to the animator.
  EXPECT_EQ(enemy->GetCharacter()->NextAnimationTrigger(), "AxeAttack");
  Run(1);
  EXPECT_EQ(AnimatorOf(enemy)->CurrentStateName(), "AxeAttack");
}

TEST_F(EnemyThrowTest, DefeatDuringTheStaggerOrTheSwingIsReportedOnceAndNothingIsThrown) {
  // With the delay the release is due at 1.15 s, frame 69, so frame 50 falls in the swing that
  // starts at frame 30.
  for (const int defeatFrame : {10, 50}) {  // in the 0.5 s stagger; in the swing after it
    _log = {};
    _frame = 0;
    Enemy* enemy = BuildEnemy({{"_shootDelay", 0.5}});
    ASSERT_NE(enemy, nullptr);
    Arm(enemy, false);
    Run(defeatFrame);
    enemy->AddDamageInfinity(nullptr);
    // Runs well past the time of the release, so a throw that was still pending would be logged.
    Run(120);
    EXPECT_EQ(_log.cancelled, 1) << "defeat at frame " << defeatFrame;
    EXPECT_EQ(_log.shot, 0);
    EXPECT_TRUE(enemy->IsBeated());
    EXPECT_TRUE(enemy->GetCharacter()->IsRagdoll());
    EXPECT_FALSE(enemy->IsShotStandby());
    Platform::Destroy(_stage);
    RunFrames(1);
  }
}

// A hit ends the reporting at once: the cancel callback runs and the shot callback never does,
// even if the weapon leaves later. Whether it leaves depends on the damage motion, which lasts
// about 30 frames. After a hit at frame 3 it is over before the release at frame 39; after one at
// frame 20 it is not.
TEST_F(EnemyThrowTest, AHitDuringTheSwingCancelsTheReportButTheThrowGoesOnOnceTheMotionHasEnded) {
  struct Case {
    int hitFrame;
    bool throws;  // the damage motion is over by the release at 0.65 s
  };
  for (const Case c : {Case{3, true}, Case{20, false}}) {
    _log = {};
    _frame = 0;
    // A route lets the throw show: a released weapon sends the enemy walking again 0.5 s later.
    Enemy* enemy = BuildEnemy({{"_maxHp", 5}, {"_walkingSpeed", 0.1}}, {{0, 0, 5}});
    ASSERT_NE(enemy, nullptr);
    Arm(enemy, true);
    Run(c.hitFrame);
    enemy->AddDamage(1, nullptr);
    EXPECT_FALSE(enemy->IsShotStandby());
    Run(120);
    EXPECT_EQ(_log.cancelled, 1) << "hit at frame " << c.hitFrame;
    EXPECT_EQ(_log.shot, 0);
    // With the shot callback silent, walking is the sign that the weapon was released.
    EXPECT_EQ(enemy->GetWalkingState() != Enemy::WalkingState::NotWalkable, c.throws) << "hit at frame " << c.hitFrame;
    // Having never walked, it sets off for the first point of its route.
    if (c.throws) {
      EXPECT_EQ(enemy->RouteTransformIndex(), 0);
    }
    Platform::Destroy(_stage);
    RunFrames(1);
  }
}

TEST_F(EnemyTest, ABeatenEnemyIsThrownAwayFromThePlayerItFaces) {
  // The second angle shows that the push follows the way the enemy faces and not a fixed world
  // axis.
  for (const float yaw : {0.0f, 90.0f}) {
    Enemy* enemy = BuildEnemy({{"_maxHp", 1}});
    ASSERT_NE(enemy, nullptr);
    enemy->GetNode()->SetEulerAngles({0, yaw, 0});
    Project::Character* character = enemy->GetCharacter();
    Platform::Rigidbody* head = enemy->GetNode()->Find("Head")->GetComponent<Platform::Rigidbody>();
    enemy->AddDamage(1, head);
    ASSERT_TRUE(enemy->IsBeated());
    RunFrames(1);
    const glm::vec3 back = -enemy->GetNode()->Forward();
    for (const auto& body : character->Rigidbodies()) {
      const glm::vec3 v = body->Velocity();
      // The limb that was hit flies off at about 96, while the others get about 7, so the body is
      // dragged along by the struck part.
      const float expectedBack = body.Get() == head ? 96.0f : 7.0f;
      EXPECT_NEAR(glm::dot(v, back), expectedBack, 1.0f) << body->GetNode()->Name() << " yaw " << yaw;
      EXPECT_GT(v.y, 0.0f);
    }
    Platform::Destroy(_stage);
    RunFrames(1);
  }
}

// 0.4 less 0.3 leaves 0.1; taking 0.3 again would give -0.2 and stops at 0. The running timer has
// the same floor as the authored delay.
TEST_F(EnemyTest, ShotDelaysNeverGoBelowZero) {
  Enemy* enemy = BuildEnemy({{"_shootDelay", 0.4}});
  ASSERT_NE(enemy, nullptr);
  enemy->SubtractShootDelay(0.3f);
  EXPECT_NEAR(enemy->ShootDelay(), 0.1f, 1e-6f);
  enemy->SubtractShootDelay(0.3f);
  EXPECT_EQ(enemy->ShootDelay(), 0.0f);
  enemy->SubtractShootDelayTimer(1.0f);
  EXPECT_EQ(enemy->ShootDelayTimer(), 0.0f);
}

TEST_F(EnemyTest, AParachuteRiderIsInitialisedOnceByItsParachute) {
  Enemy* enemy = BuildEnemy({{"_sectionId", 2}, {"_groupId", 3}});
  ASSERT_NE(enemy, nullptr);
  Platform::Node* parachute = Platform::Node::Create("Parachute", _stage);
  // The section comes from the parachute, 4 instead of the authored 2, and the authored group 3 is
  // replaced by 0.
  enemy->InitializeByParent(parachute, 4, _camera, _player, &_commonData);
  EXPECT_TRUE(enemy->HasParentComponent());
  EXPECT_EQ(enemy->SectionId(), 4);
  EXPECT_EQ(enemy->GroupId(), 0);
  RunFrames(1);
  EXPECT_EQ(AnimatorOf(enemy)->CurrentStateName(), "ParachuteIdle");
  // A full pass would bring the authored group 3 back, so a group still at 0 shows the call was
  // ignored.
  enemy->Initialize(_camera, _player, &_commonData);  // the stage's pass leaves a rider alone
  EXPECT_EQ(enemy->GroupId(), 0);
  // Once detached, the rider takes up the idle of its own weapon again with the next frame.
  enemy->DetachFromParent();
  EXPECT_FALSE(enemy->HasParentComponent());
  RunFrames(1);
  EXPECT_EQ(AnimatorOf(enemy)->CurrentStateName(), "AxeIdle");
}

}  // namespace
