// The blast of a bomb or an explosive weapon: what it reports, for how long, and an explosive weapon
// that goes off where it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/templates/Templates.h"
#include "stage/HardPillar.h"
#include "stage/ObstacleBomb.h"
#include "stage/SoftPillar.h"
#include "util/LayerId.h"
#include "weapons/Explosion.h"
#include "weapons/ExplosionWeapon.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponId.h"
#include "weapons/WeaponTestSupport.h"

namespace {

using Platform::Node;
using Project::Explosion;
using Project::LayerId;
using Project::StageMeshEventType;
using Project::WeaponUsage;

// The effect manager has to be there before a test creates a blast, because Explosion::Create
// returns null without one. Reports of hits are gathered in _events through the callback each test
// hands over.
class ExplosionTest : public WeaponTest::WeaponFixture {
 protected:
  ExplosionTest() { AddEffectManager(); }
  WeaponTest::EventLog _events;
};

// The enemy at distance 1 and the hostage at 1.2 are reached, the enemy at 6 is not. The ground
// lies within the blast too but must not be reported, so exactly two events are expected.
TEST_F(ExplosionTest, ABlastReportsEachEnemyAndHostageInReachOnceAndGoesAfterTwoSeconds) {
  Node* enemy = MakeTarget<Project::Enemy>("Enemy", LayerId::ENEMY, {1, 0, 0});
  Node* hostage = MakeTarget<Project::Hostage>("Hostage", LayerId::HOSTAGE, {-1.2f, 0, 0});
  MakeTarget<Project::Enemy>("FarEnemy", LayerId::ENEMY, {6, 0, 0});
  MakeTarget("Ground", LayerId::DEFAULT, {0, -0.5f, 0}, {10, 0.2f, 10});
  Node* parent = Node::Create("Stage");
  Explosion* explosion = Explosion::Create(parent, {0, 0, 0}, 2.0f, 5.0f, _events.Callback());
  ASSERT_NE(explosion, nullptr);
  EXPECT_EQ(explosion->GetNode()->Layer(), LayerId::EXPLOSION);
  EXPECT_EQ(explosion->GetNode()->Parent(), parent);
  auto* sphere = explosion->GetNode()->GetComponent<Platform::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->IsTrigger());
  // The blast removes its own node later. The Ref can be asked whether the node is still there,
  // which the raw explosion pointer cannot.
  const Platform::Ref<Node> node(explosion->GetNode());

  RunFrames(60);  // they stay inside: still one report each
  ASSERT_EQ(_events.Size(), 2u);
  for (const WeaponTest::Heard& h : _events.All()) {
    EXPECT_EQ(h.src, nullptr) << "a blast is no falling obstacle";
    // Told apart by type, so the test does not depend on which of the two is reported first.
    if (h.type == StageMeshEventType::HitObstacleToEnemy)
      EXPECT_EQ(h.dst, enemy->GetComponent<Project::Enemy>());
    else
      EXPECT_EQ(h.dst, hostage->GetComponent<Project::Hostage>());
  }
  EXPECT_TRUE(node);
  // Together with the 60 frames above this makes 122, just past two seconds at 60 frames a second.
  RunFrames(62);
  EXPECT_FALSE(node) << "the effect goes two seconds after it began";
}

// The two halves differ in result: without a callback the blast is still created and simply stays
// silent, while without the effect manager there is no blast, a null result and one warning.
TEST_F(ExplosionTest, ABlastWithoutAConsumerOrEffectReportsNothingAndSaysWhy) {
  MakeTarget<Project::Enemy>("Enemy", LayerId::ENEMY, {0.5f, 0, 0});
  ASSERT_NE(Explosion::Create(nullptr, {0, 0, 0}, 2.0f, 0.0f, nullptr), nullptr);
  RunFrames(5);  // nobody to tell, and nothing breaks

  // Destroyed immediately because Create is called again with no frame in between.
  Platform::World::Instance().DestroyImmediate(Vorn::EffectManager::Instance()->GetNode());
  Platform::Log::Capture log;
  EXPECT_EQ(Explosion::Create(nullptr, {0, 0, 0}, 2.0f, 0.0f, _events.Callback()), nullptr);
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "Explosion"));
}

// The weapon flies along z and meets the enemy at z 4. The hostage stands 0.8 to the side at z 3,
// so the throw passes it without a hit, but the blast afterwards reaches it.
TEST_F(ExplosionTest, AnExplosiveWeaponCancelledWithItsEffectGoesOffWhereItStands) {
  Node* stage = Node::Create("Stage");
  auto* weapon = dynamic_cast<Project::ExplosionWeapon*>(
      Project::WeaponFactory::CreateWeapon(Project::WeaponId::DYNAMITE, 1, nullptr, stage));
  ASSERT_NE(weapon, nullptr);
  ASSERT_GT(weapon->ExplosionRadius(), 1.0f);
  // Its fuse burns from the start.
  ASSERT_NE(weapon->Particle(), nullptr);
  EXPECT_TRUE(weapon->Particle()->GetNode()->ActiveInHierarchy());
  Node* enemy = MakeTarget<Project::Enemy>("Enemy", LayerId::ENEMY, {0, 0, 4});
  Node* hostage = MakeTarget<Project::Hostage>("Hostage", LayerId::HOSTAGE, {0.8f, 0, 3});
  weapon->Shoot(WeaponUsage::PlayerAttack, {0, 0, 16}, 1.5f, 0, 0, _events.Callback());
  // Stops at the first report, which leaves the weapon where it struck. Running on would move the
  // place of the blast.
  RunUntil([&] { return _events.Size() > 0; }, 30);
  ASSERT_EQ(_events.Size(), 1u);
  EXPECT_EQ(_events.All()[0].type, StageMeshEventType::HitWeaponToEnemy);
  EXPECT_EQ(_events.All()[0].dst, enemy->GetComponent<Project::Enemy>());

  // The receiver sets it off on the spot.
  _events.Clear();
  // The event log was emptied just before, so the direct hit is not mixed with what the blast
  // reports. The renderers are checked before another frame runs, since the weapon has to vanish
  // at once.
  weapon->CancelShoot(true, false, true);
  std::vector<Platform::MeshRenderer*> renderers;
  weapon->GetNode()->GetComponentsInChildren(renderers, true);
  ASSERT_FALSE(renderers.empty());
  for (auto* r : renderers) EXPECT_FALSE(r->Enabled()) << "the weapon is gone in the blast";
  // The blast finds its targets through trigger contacts, so it needs a few frames before its
  // reports arrive.
  RunFrames(3);
  int enemies = 0, hostages = 0, spent = 0;
  for (const WeaponTest::Heard& h : _events.All()) {
    // Each comparison adds 0 or 1. Spent is counted over all event types, because the end of the
    // throw is marked by that flag and not by a type of its own.
    enemies += h.type == StageMeshEventType::HitObstacleToEnemy;
    hostages += h.type == StageMeshEventType::HitObstacleToHostage;
    spent += h.spent;
  }
  EXPECT_EQ(enemies, 1);
  EXPECT_EQ(hostages, 1);
  EXPECT_EQ(spent, 1) << "the weapon itself still ends its throw once";
  (void)hostage;
}

}  // namespace

namespace {

using Platform::Node;
using Project::Explosion;
using Project::LayerId;
using Project::StageMeshEventType;

// These tests need the effect manager for the same reason as above: without it a bomb's blast
// could not be created.
class ExplosionChainTest : public WeaponTest::WeaponFixture {
 protected:
  ExplosionChainTest() { AddEffectManager(); }
  // Returns null when the resource is missing, after recording a failure. EXPECT is used because
  // ASSERT works only in functions returning void; the caller stops the test by asserting on the
  // pointers.
  template <class T>
  T* Place(const char* resourcePath, const glm::vec3& position) {
    Node* node = Platform::Templates::Instantiate(resourcePath);
    EXPECT_NE(node, nullptr) << resourcePath;
    if (!node) return nullptr;
    // Placed before Initialize, so the obstacle is set up where it will stand.
    node->SetPosition(position);
    T* obstacle = node->GetComponent<T>();
    obstacle->Initialize();
    return obstacle;
  }
  // Counts blasts that are still in the world, so it has to be asked before the two seconds of the
  // earliest one are over.
  static int Explosions() {
    int count = 0;
    Platform::World::Instance().ForEachComponent(
        [&count](Platform::Component* c) { count += dynamic_cast<Explosion*>(c) != nullptr; });
    return count;
  }
  WeaponTest::EventLog _events;
};

// The first bomb stands at x 0, the second at 2.5 and the third at 12. The first blast reaches the
// second bomb, whose own blast is still 9.5 short of the third. The pillars stand 1.5 from the
// first bomb, one along x and one along z.
TEST_F(ExplosionChainTest, ABlastSetsOffTheBombsInReachOnceCrashesSoftPillarsAndPushesHardOnes) {
  auto* first = Place<Project::ObstacleBomb>("Ingame/Obstacles/ObstacleBomb_Bomb", {0, 1, 0});
  auto* near = Place<Project::ObstacleBomb>("Ingame/Obstacles/ObstacleBomb_Bomb", {2.5f, 1, 0});
  auto* far = Place<Project::ObstacleBomb>("Ingame/Obstacles/ObstacleBomb_Bomb", {12, 1, 0});
  auto* soft = Place<Project::SoftPillar>("Ingame/Obstacles/SoftPillar_StrawScreen", {-1.5f, 0, 0});
  auto* hard = Place<Project::HardPillar>("Ingame/Obstacles/HardPillar_Crates", {0, 0, 1.5f});
  // Bombs stand in the air: anything that enters one's trigger sets it off, the ground included.
  MakeTarget("Ground", LayerId::DEFAULT, {0, -0.5f, 1.5f}, {3, 1, 3});
  ASSERT_TRUE(first && near && far && soft && hard);
  // The second bomb's blast reaches an enemy the first one does not.
  Node* enemy = MakeTarget<Project::Enemy>("Enemy", LayerId::ENEMY, {5.0f, 1, 0}, {0.4f, 1, 0.4f});
  // The test sets a callback on this bomb alone. An enemy hit in the log therefore shows that the
  // chained blast went off and reported: the enemy at x 5 is 2.5 from it but 5 from the first
  // bomb.
  near->SetStageEventCallback(_events.Callback());
  RunFrames(2);
  std::vector<Platform::Rigidbody*> crates;
  hard->GetNode()->GetComponentsInChildren(crates);
  ASSERT_FALSE(crates.empty());

  // Pushed away from the first blast, along the ground. How hard is the pillar's business: the push
  // is one step of force, so only its direction is asked for here.
  float resting = 0.0f;
  // The crates' speed before the blast is the baseline: below 0.001, so the 0.01 asked for later
  // cannot come from crates that were already moving.
  for (auto* crate : crates) resting = std::max(resting, std::abs(crate->Velocity().z));
  EXPECT_LT(resting, 1e-3f);
  first->Explode();
  // Long enough for the first blast to set off the second bomb and for that one to reach the
  // enemy, and short enough that both blasts still exist when they are counted.
  RunFrames(10);
  float pushed = 0.0f;
  // The sign is kept here, unlike in the baseline: the pillar stands on the +z side of the bomb,
  // so away from the blast means a positive z speed.
  for (auto* crate : crates) pushed = std::max(pushed, crate->Velocity().z);
  EXPECT_GT(pushed, 0.01f) << "the crates are pushed away";
  EXPECT_TRUE(near->IsAlreadyHit);
  EXPECT_FALSE(far->IsAlreadyHit);
  // The two bombs lie in each other's reach, so a bomb that could go off again would raise this
  // above 2.
  EXPECT_EQ(Explosions(), 2) << "each bomb in reach goes off once";
  EXPECT_TRUE(soft->IsAlreadyHit);
  EXPECT_FALSE(soft->GetNode()->ActiveSelf());
  // Counts hits on this one enemy by both type and target, so other reports from the second bomb
  // do not matter.
  int enemyHits = 0;
  for (const WeaponTest::Heard& h : _events.All())
    enemyHits += h.type == StageMeshEventType::HitObstacleToEnemy && h.dst == enemy->GetComponent<Project::Enemy>();
  EXPECT_EQ(enemyHits, 1);
}

}  // namespace
