// What a thrown weapon reports when it touches things, how a throw is cancelled, and the blow-off of
// a boss's weapon. The contact rules of the three kinds are compared here side by side.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/IngameRule.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "stage/HardPillar.h"
#include "stage/ObstacleBomb.h"
#include "stage/SoftPillar.h"
#include "util/LayerId.h"
#include "vorn/util/CollisionListener.h"
#include "weapons/Bow.h"
#include "weapons/LinearShootWeapon.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponId.h"
#include "weapons/WeaponTestSupport.h"

namespace {

using Platform::Node;
using Project::LayerId;
using Project::StageMeshEventType;
using Project::WeaponBase;
using Project::WeaponFactory;
using Project::WeaponId;
using Project::WeaponUsage;
using WeaponTest::Heard;

// Holds one event log for the whole test, so a test that loops over cases must clear it before
// each throw.
class LinearShootWeaponTest : public WeaponTest::WeaponFixture {
 protected:
  // Makes a weapon of any kind through the factory, with 0 standing for the bow, which has a
  // creation call of its own and takes no id.
  WeaponBase* Make(int weaponId) {
    if (weaponId == 0) return WeaponFactory::CreateBow(nullptr, nullptr);
    return WeaponFactory::CreateWeapon(weaponId, 1, nullptr, nullptr);
  }
  WeaponTest::EventLog _events;
};

// A throw from the origin at a target three units ahead, watched for half a second.
TEST_F(LinearShootWeaponTest, APlayersThrowReportsWhatItTouchesByLayerAndKind) {
  // BareObstacle is a collider on the obstacle layer with no obstacle component. EnemyWeapon and
  // HeldWeapon are the same sword, and differ only in whether it has been shot.
  enum class Target {
    Enemy,
    Hostage,
    HardPillar,
    SoftPillar,
    Bomb,
    Obstacle,
    BareObstacle,
    EnemyWeapon,
    HeldWeapon,
    Ground
  };
  struct Case {
    const char* name;
    int weaponId;  // 0: the bow
    Target target;
    WeaponUsage usage;
    bool withAction;
    // The reports in the order they must come, end-of-throw events left out; an empty list demands
    // silence.
    std::vector<StageMeshEventType> expected;
  } cases[] = {
      {"axe hits an enemy",
       WeaponId::AXE,
       Target::Enemy,
       WeaponUsage::PlayerAttack,
       true,
       {StageMeshEventType::HitWeaponToEnemy}},
      {"axe hits a hostage",
       WeaponId::AXE,
       Target::Hostage,
       WeaponUsage::PlayerAttack,
       true,
       {StageMeshEventType::HitWeaponToHostage}},
      {"axe stops on a hard pillar",
       WeaponId::AXE,
       Target::HardPillar,
       WeaponUsage::PlayerAttack,
       true,
       {StageMeshEventType::HitWeaponToObstacle}},
      {"axe passes a soft pillar", WeaponId::AXE, Target::SoftPillar, WeaponUsage::PlayerAttack, true, {}},
      {"axe passes a bomb", WeaponId::AXE, Target::Bomb, WeaponUsage::PlayerAttack, true, {}},
      {"axe passes an obstacle collider of no obstacle",
       WeaponId::AXE,
       Target::BareObstacle,
       WeaponUsage::PlayerAttack,
       true,
       {}},
      {"axe strikes an enemy's weapon in flight",
       WeaponId::AXE,
       Target::EnemyWeapon,
       WeaponUsage::PlayerAttack,
       true,
       {StageMeshEventType::HitWeaponToWeapon}},
      {"axe passes a weapon at rest", WeaponId::AXE, Target::HeldWeapon, WeaponUsage::PlayerAttack, true, {}},
      {"axe passes the ground", WeaponId::AXE, Target::Ground, WeaponUsage::PlayerAttack, true, {}},
      {"spear hits an enemy",
       WeaponId::SPEAR,
       Target::Enemy,
       WeaponUsage::PlayerAttack,
       true,
       {StageMeshEventType::HitWeaponToEnemy}},
      {"axe passes an obstacle of another kind", WeaponId::AXE, Target::Obstacle, WeaponUsage::PlayerAttack, true, {}},
      {"bomb reports an obstacle of any kind",
       WeaponId::BOMB,
       Target::Obstacle,
       WeaponUsage::PlayerAttack,
       true,
       {StageMeshEventType::HitWeaponToObstacle}},
      {"bomb reports an obstacle collider of no obstacle",
       WeaponId::BOMB,
       Target::BareObstacle,
       WeaponUsage::PlayerAttack,
       true,
       {StageMeshEventType::HitWeaponToObstacle}},
      {"bomb hits an enemy",
       WeaponId::BOMB,
       Target::Enemy,
       WeaponUsage::PlayerAttack,
       true,
       {StageMeshEventType::HitWeaponToEnemy}},
      {"bow reports nothing", 0, Target::Enemy, WeaponUsage::PlayerAttack, true, {}},
      {"an enemy's throw reports nothing", WeaponId::AXE, Target::Enemy, WeaponUsage::EnemyAttack, true, {}},
      {"an enemy's bomb reports nothing", WeaponId::BOMB, Target::Enemy, WeaponUsage::EnemyAttack, true, {}},
      {"no action, no report", WeaponId::AXE, Target::Enemy, WeaponUsage::PlayerAttack, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Events of the previous case would otherwise be counted against this one.
    _events.Clear();
    const glm::vec3 at{0, 0, 3};
    Node* target = nullptr;
    // The object the report must name as what was hit. It is an untyped pointer because the
    // targets are of unrelated types.
    const void* expectedDst = nullptr;
    switch (c.target) {
      case Target::Enemy: target = MakeTarget<Project::Enemy>("Enemy", LayerId::ENEMY, at); break;
      case Target::Hostage: target = MakeTarget<Project::Hostage>("Hostage", LayerId::HOSTAGE, at); break;
      case Target::HardPillar: target = MakeTarget<Project::HardPillar>("Hard", LayerId::OBSTACLE, at); break;
      case Target::SoftPillar: target = MakeTarget<Project::SoftPillar>("Soft", LayerId::OBSTACLE, at); break;
      case Target::Bomb: target = MakeTarget<Project::ObstacleBomb>("Bomb", LayerId::OBSTACLE, at); break;
      case Target::Obstacle: target = MakeTarget<Project::ObstacleBase>("Crate", LayerId::OBSTACLE, at); break;
      case Target::BareObstacle: target = MakeTarget("Rock", LayerId::OBSTACLE, at); break;
      case Target::Ground: target = MakeTarget("Ground", LayerId::DEFAULT, at); break;
      case Target::EnemyWeapon:
      case Target::HeldWeapon: {
        WeaponBase* other = Make(WeaponId::SWORD);
        other->GetNode()->SetPosition(at);
        // The zero velocity keeps the sword where the axe will meet it, while the shot makes it a
        // weapon in flight. Its countdown is 10 s for 30 units, so after the half second watched
        // it is still 28.5 units from arriving.
        if (c.target == Target::EnemyWeapon) other->Shoot(WeaponUsage::EnemyAttack, {0, 0, 0}, 0, 10, 30, nullptr);
        target = other->GetNode();
        // For a weapon the report names the weapon component, not its node.
        expectedDst = other;
        break;
      }
    }
    // A target with more than one component is taken to carry its game type first. Otherwise the
    // pointer stays null, and weapon targets, which have set theirs above, are passed over.
    if (!expectedDst && target->ComponentCount() > 1) expectedDst = target->GetComponentAt(0);
    WeaponBase* weapon = Make(c.weaponId);
    ASSERT_NE(weapon, nullptr);
    // The weapon may end its own life during the frames below, so the clean-up at the end asks
    // this reference and not the raw pointer.
    const Platform::Ref<WeaponBase> ref(weapon);
    // The life of 1 s is twice the time watched, so it does not run out on a weapon that passes
    // its target.
    weapon->Shoot(c.usage, {0, 0, Project::IngameRule::COUNTER_WEAPON_VELOCITY}, 1.0f, 0, 0,
                  c.withAction ? _events.Callback() : nullptr);
    // Half a second at 60 frames a second.
    RunFrames(30);

    std::vector<StageMeshEventType> heard;
    // Spent events mark the end of a throw and not a contact, so they are left out.
    for (const Heard& h : _events.All())
      if (!h.spent) heard.push_back(h.type);
    // Compares the whole list, so a contact reported twice fails just as one not reported does.
    EXPECT_EQ(heard, c.expected);
    for (const Heard& h : _events.All()) {
      if (h.spent) continue;
      EXPECT_EQ(h.src, weapon);
      // The obstacle is named when there is one; a bare obstacle collider names none.
      EXPECT_EQ(h.dst, c.target == Target::BareObstacle ? nullptr : expectedDst);
      if (h.type == StageMeshEventType::HitWeaponToEnemy || h.type == StageMeshEventType::HitWeaponToHostage) {
        // Enemies and hostages have their collider on a child called Body, and the report must
        // carry that collider so the receiver knows what was struck.
        EXPECT_EQ(h.collider, target->Find("Body")->GetComponent<Platform::Collider>());
      }
    }
    // Both are removed at once, not at the end of a frame, so that the next case does not throw
    // into leftovers at the same spot.
    Platform::World::Instance().DestroyImmediate(target);
    if (ref) Platform::World::Instance().DestroyImmediate(ref->GetNode());
  }
}

TEST_F(LinearShootWeaponTest, ACancelledThrowEndsOnceOrStaysByRequest) {
  struct Case {
    const char* name;
    bool destroyImmediate, stopLifeTime;
    // The 1.5 s life is 90 frames and 30 of them pass before the cancel, so a plain cancel leaves
    // 60. A destroy request needs just the next frame.
    int framesBeforeEnd;  // frames after the cancel until the end-of-throw event; -1: none comes
    bool staysAlive;
  } cases[] = {
      {"a destroy request ends the throw on the next frame", true, false, 1, false},
      {"a destroy request wins over a stopped lifetime", true, true, 1, false},
      {"a stopped lifetime keeps the weapon, stuck, for good", false, true, -1, true},
      {"a plain cancel lets the lifetime run out", false, false, 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _events.Clear();
    WeaponBase* weapon = Make(WeaponId::AXE);
    ASSERT_NE(weapon, nullptr);
    weapon->Shoot(WeaponUsage::PlayerAttack, {0, 0, 16}, 1.5f, 0, 0, _events.Callback());
    RunFrames(30);  // half of the 1.5 s gone
    weapon->CancelShoot(c.destroyImmediate, c.stopLifeTime, false);
    // The state changes within the call, before any frame runs.
    EXPECT_EQ(weapon->ShootState(), WeaponBase::ShootStateType::Stopped);
    // Taken before the frames that may destroy the weapon, so it can tell afterwards whether the
    // weapon is still there.
    const Platform::Ref<WeaponBase> ref(weapon);
    int frames = 0;
    // Stops at the first event, so frames holds the wait. The limit of 120 frames is 2 s, twice
    // the life that remains, so silence up to then means that no end is coming.
    while (_events.Size() == 0 && frames < 120) {
      RunFrames(1);
      ++frames;
    }
    if (c.framesBeforeEnd < 0) {
      EXPECT_EQ(_events.Size(), 0u);
    } else {
      ASSERT_EQ(_events.Size(), 1u);
      EXPECT_TRUE(_events.All()[0].spent);
      EXPECT_EQ(_events.All()[0].src, weapon);
      // One frame of tolerance, since adding up frame times may tip the end to either side.
      EXPECT_NEAR(frames, c.framesBeforeEnd, 1);
    }
    // Two more frames give a second end event the chance to show itself, and let the weapon's
    // destruction finish.
    RunFrames(2);
    EXPECT_EQ(_events.Size(), c.framesBeforeEnd < 0 ? 0u : 1u) << "one end of throw only";
    EXPECT_EQ(static_cast<bool>(ref), c.staysAlive);
    // Only the stuck weapon is left by now; the others have ended themselves.
    if (ref) Platform::World::Instance().DestroyImmediate(ref->GetNode());
  }
}

TEST_F(LinearShootWeaponTest, ABossWeaponCanOnlyBeShotDownAndThenTumblesAwaySilently) {
  WeaponBase* weapon = Make(WeaponId::AXE);
  ASSERT_NE(weapon, nullptr);
  // The collider checks below use all three pointers, so the test stops here if one is null.
  ASSERT_TRUE(weapon->CatchCollider() && weapon->ShootCollider() && weapon->BlowOffCollider());
  // A boss's throw leaves just the blow-off collider on, so it can be neither caught nor touched
  // through the other two.
  weapon->Shoot(WeaponUsage::BossAttack, {0, 0, -6}, 0, 2, 12, _events.Callback());
  EXPECT_FALSE(weapon->CatchCollider()->Enabled());
  EXPECT_FALSE(weapon->ShootCollider()->Enabled());
  EXPECT_TRUE(weapon->BlowOffCollider()->Enabled());
  // An ordinary enemy throw is caught instead.
  weapon->Shoot(WeaponUsage::EnemyAttack, {0, 0, -6}, 0, 2, 12, _events.Callback());
  EXPECT_TRUE(weapon->CatchCollider()->Enabled());
  EXPECT_FALSE(weapon->BlowOffCollider()->Enabled());
  // Slows the weapon first, so that the time scale of 1 found after the blow-off is shown to be
  // set by BlowOff.
  weapon->SetTimeScale(0.15f);

  const glm::vec3 force{0, 4, 8};
  weapon->BlowOff(force);
  EXPECT_EQ(weapon->ShootState(), WeaponBase::ShootStateType::BlowOff);
  // Dropping the callback is what keeps the end silent: the throw above did register one.
  EXPECT_FALSE(weapon->HasStageMeshEventCallback());
  EXPECT_FLOAT_EQ(weapon->LocalTimeScale(), 1.0f);
  EXPECT_EQ(weapon->RotationVelocity(), Project::IngameRule::BOSS_CONTROL_BLOW_OFF_ROTATION_VELOCITY);
  // With all three off, the tumbling weapon can no longer be caught, hit or blown off a second
  // time.
  for (Platform::Collider* collider : {weapon->CatchCollider(), weapon->ShootCollider(), weapon->BlowOffCollider()})
    EXPECT_FALSE(collider->Enabled());
  const Platform::Ref<WeaponBase> ref(weapon);
  const glm::vec3 start = weapon->GetNode()->Position();
  RunFrames(15);
  // The force acts as a constant velocity: its length is about 8.94, so 15 frames, 0.25 s, carry
  // the weapon about 2.24 units. At the earlier time scale of 0.15 it would have gone only about
  // 0.34.
  EXPECT_NEAR(glm::distance(weapon->GetNode()->Position(), start), glm::length(force) * 0.25f, 1e-3f);
  std::vector<Vorn::CollisionListener*> listeners;
  // Looks through the weapon's children as well, since a listener left on any of them could still
  // report a contact.
  weapon->GetNode()->GetComponentsInChildren(listeners, true);
  EXPECT_TRUE(listeners.empty());
  // With the 15 frames above this makes 35, or 0.583 s.
  RunFrames(20);  // past the 0.5 s of its life
  EXPECT_FALSE(ref);
  EXPECT_EQ(_events.Size(), 0u) << "a blown-off weapon ends silently";
}

TEST_F(LinearShootWeaponTest, ThePlayersThrowGrowsFromTheHandAndFliesOnTheShootColliderAlone) {
  WeaponBase* weapon = Make(WeaponId::AXE);
  ASSERT_NE(weapon, nullptr);
  // A scale of zero would make the weapon start invisible and the check of its first size say
  // little.
  ASSERT_GT(weapon->CatchScale(), 0.0f);
  weapon->Shoot(WeaponUsage::PlayerAttack, {0, 0, 16}, 1.5f, 0, 0, _events.Callback());
  // Read before any frame has run: Shoot itself sets the starting size to the one the weapon has
  // in the hand.
  EXPECT_FLOAT_EQ(weapon->GetNode()->LocalScale().x, weapon->CatchScale());
  EXPECT_FALSE(weapon->CatchCollider()->Enabled());
  EXPECT_FALSE(weapon->BlowOffCollider()->Enabled());
  EXPECT_TRUE(weapon->ShootCollider()->Enabled());
  // The body is looked up on the shoot collider's own node, which need not be the weapon's root.
  auto* body = weapon->ShootCollider()->GetNode()->GetComponent<Platform::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // A kinematic body is moved by the code, not by forces or gravity, so contacts do not push the
  // weapon off its line.
  EXPECT_TRUE(body->IsKinematic());
  RunFrames(9);  // 0.15 s
  // The growth to full size is over within nine frames, whatever scale the weapon started from.
  EXPECT_NEAR(weapon->GetNode()->LocalScale().x, 1.0f, 1e-4f);
}

}  // namespace
