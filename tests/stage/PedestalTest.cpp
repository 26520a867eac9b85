// A weight held by a rope and a slab held by poles: what may cut the supporters, the drop at the
// first cut, and what the falling load reports.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/physics/Rigidbody.h"
#include "platform/templates/Templates.h"
#include "stage/Enemy.h"
#include "stage/Pedestal.h"
#include "stage/Pole.h"
#include "stage/Rope.h"
#include "support/StageActorsFixture.h"

namespace {

using Project::Pedestal;
using Project::StageMeshEventType;
using Shoot = Project::WeaponBase::ShootStateType;

// The templates are real ones, so the tests depend on the names of the nodes inside them. _events
// records what the pedestal reports and _effects shows which pooled effects are playing.
class PedestalTest : public TestSupport::StageActorsFixture {
 protected:
  Pedestal* MakePedestal(const char* path) {
    Platform::Node* n = Platform::Templates::Instantiate(path);
    EXPECT_NE(n, nullptr);
    auto* pedestal = n->GetComponent<Pedestal>();
    pedestal->Initialize();
    pedestal->SetStageEventCallback(_events.Callback());
    return pedestal;
  }
  // The load is a child with its own body, "Weight" in the rope template and "Slab" in the pole
  // one. Kinematic means that it is still held up; a cut turns that off and lets it fall.
  static Platform::Rigidbody* Load(Pedestal* p, const char* name) {
    return p->GetNode()->Find(name)->GetComponent<Platform::Rigidbody>();
  }
};

TEST_F(PedestalTest, AnEnemyOrItsWeaponLeavesTheRopeWhileThePlayersWeaponCutsAndDropsTheWeight) {
  Pedestal* pedestal = MakePedestal("Ingame/Obstacles/Pedestal_Rope");
  Platform::Rigidbody* weight = Load(pedestal, "Weight");
  EXPECT_TRUE(weight->IsKinematic()) << "held up until a cut";
  // A point on the rope, 0.3 below its top. The enemy's weapon, the enemy and the player's weapon
  // are all put here, so who touches the rope is what differs, not where.
  const glm::vec3 ropeTop = pedestal->GetNode()->Find("RopeTop")->Position() - glm::vec3(0, 0.3f, 0);

  TestSupport::StubWeapon* enemyWeapon = MakeWeapon(Shoot::ShotFromEnemy, ropeTop);
  Platform::Node* enemy = Platform::Node::Create("Enemy");
  enemy->SetLayer(Project::LayerId::ENEMY);
  enemy->AddComponent<Project::Enemy>();
  enemy->SetPosition(ropeTop);
  enemy->AddComponent<Platform::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
  // One frame more than the player's weapon gets below, so a cut that was going to happen would
  // have shown by now.
  RunFrames(3);
  EXPECT_FALSE(pedestal->IsSupporterDestroyed());
  EXPECT_TRUE(weight->IsKinematic());
  EXPECT_TRUE(_events.types.empty());
  Platform::Destroy(enemyWeapon->GetNode());
  Platform::Destroy(enemy);
  // Both are removed, and a frame is run, before the player's weapon appears, so the cut can only
  // come from that weapon.
  RunFrames(1);

  TestSupport::StubWeapon* weapon = MakeWeapon(Shoot::ShotFromPlayer, ropeTop);
  RunFrames(2);
  EXPECT_TRUE(pedestal->IsSupporterDestroyed());
  EXPECT_FALSE(weight->IsKinematic()) << "the weight drops at the first cut";
  ASSERT_EQ(_events.types.size(), 1u);
  EXPECT_EQ(_events.types[0], StageMeshEventType::HitWeaponToObstacle);
  EXPECT_EQ(_events.weapons[0].Get(), weapon);
  // The event names the pedestal as the obstacle, not the rope that was touched.
  EXPECT_EQ(_events.obstacles[0].Get(), pedestal);
}

TEST_F(PedestalTest, TheFallingWeightReportsTheEnemyItLandsOn) {
  Pedestal* pedestal = MakePedestal("Ingame/Obstacles/Pedestal_Rope");
  Platform::Node* enemy = Platform::Node::Create("Enemy");
  enemy->SetLayer(Project::LayerId::ENEMY);
  auto* enemyComponent = enemy->AddComponent<Project::Enemy>();
  // The limb has the collider and the layer, but the Enemy component sits on its parent. The
  // report must still name that component, so the pedestal has to get from the limb that was hit
  // to its owner.
  Platform::Node* limb = Platform::Node::Create("Spine", enemy);
  limb->SetLayer(Project::LayerId::ENEMY);
  limb->AddComponent<Platform::BoxCollider>()->SetSize({0.8f, 1.0f, 0.8f});
  limb->SetPosition({0, 0.5f, 0});
  // Anything else entering a supporter's trigger cuts it too, without an event.
  Platform::Node* stone = Platform::Node::Create("Stone");
  stone->SetPosition(pedestal->GetNode()->Find("RopeBottom")->Position() + glm::vec3(0, 0.5f, 0));
  stone->AddComponent<Platform::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
  // Kinematic, so the stone stays inside the trigger instead of falling out of it.
  stone->AddComponent<Platform::Rigidbody>()->SetIsKinematic(true);
  ASSERT_TRUE(RunUntil([&] { return !_events.types.empty(); }, 120));
  EXPECT_TRUE(pedestal->IsSupporterDestroyed());
  // Being first in the list matters: had the stone's cut been reported, its event would stand here
  // instead.
  EXPECT_EQ(_events.types[0], StageMeshEventType::HitObstacleToEnemy);
  EXPECT_EQ(_events.enemies[0].Get(), enemyComponent);
  EXPECT_EQ(_events.obstacles[0].Get(), pedestal);
}

TEST_F(PedestalTest, StrikingAPoleSmashesItAndDropsTheSlab) {
  Pedestal* pedestal = MakePedestal("Ingame/Obstacles/Pedestal_Poles");
  auto* pole = pedestal->GetNode()->Find("PoleL")->GetComponent<Project::Pole>();
  MakeWeapon(Shoot::ShotFromPlayer, pole->GetNode()->Position());
  RunFrames(2);
  EXPECT_TRUE(pole->IsHit());
  EXPECT_FALSE(pole->GetNode()->ActiveSelf());
  // Only the left pole was struck; losing one supporter is enough to drop the slab.
  EXPECT_FALSE(Load(pedestal, "Slab")->IsKinematic());
  EXPECT_EQ(_effects->PoolInUseCount(Project::EffectId::DESTROY_SOFT_OBJ), 1);
  EXPECT_EQ(_events.types.size(), 1u);
}

// A slab lying where it fell stops every explosive thrown at whoever stands behind it; a blast breaks
// it, once it has come down, so the next throw gets through. One still falling is left to land.
TEST_F(PedestalTest, ABlastBreaksASlabThatHasComeDownButNotOneStillFalling) {
  Pedestal* pedestal = MakePedestal("Ingame/Obstacles/Pedestal_Poles");
  Platform::Node* slab = pedestal->GetNode()->Find("Slab");
  // Called before any cut, this must do nothing, since the load is still held up.
  pedestal->BreakFallenLoad();
  EXPECT_TRUE(slab->ActiveSelf()) << "a slab held up is no rubble";
  MakeWeapon(Shoot::ShotFromPlayer, pedestal->GetNode()->Find("PoleL")->Position());
  RunFrames(2);
  ASSERT_TRUE(pedestal->IsSupporterDestroyed());
  // The smashed pole has already taken an effect from this same pool, so the count is kept as a
  // base and the slab's own effect shows as one more.
  const int effects = _effects->PoolInUseCount(Project::EffectId::DESTROY_SOFT_OBJ);
  pedestal->BreakFallenLoad();
  EXPECT_TRUE(slab->ActiveSelf()) << "still falling";
  // FALLEN_FOR is turned into frames at 60 a second. The cast drops any fraction, and the two
  // extra frames carry the run past the limit: a value of 1.5, for example, would give 90 + 2 = 92
  // frames.
  RunFrames(static_cast<int>(Pedestal::FALLEN_FOR * 60.0) + 2);
  // The same call as before; only the time since the cut has changed, so that alone decides
  // whether the slab breaks.
  pedestal->BreakFallenLoad();
  EXPECT_FALSE(slab->ActiveSelf());
  EXPECT_EQ(_effects->PoolInUseCount(Project::EffectId::DESTROY_SOFT_OBJ), effects + 1);
}

}  // namespace
