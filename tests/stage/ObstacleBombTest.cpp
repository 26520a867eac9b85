// Bombs: what sets one off through its trigger, when a dropped bomb goes off on landing, and that it
// goes off once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Node.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/templates/Templates.h"
#include "stage/Enemy.h"
#include "stage/ObstacleBomb.h"
#include "support/StageActorsFixture.h"
#include "vorn/util/CollisionListener.h"
#include "weapons/Explosion.h"

namespace {

using Project::ObstacleBomb;
using Shoot = Project::WeaponBase::ShootStateType;

// Bombs are met in two forms. A standing one from the template is set off through its trigger, and
// a dropped one has been carried, let go, and falls as a body. The tests use real overlaps and a
// real fall where physics can decide, and feed contacts to the collision listener by hand where
// the layer and speed must be exact. IsAlreadyHit is the shared sign that a bomb has gone off,
// backed by its hidden look and the blast it leaves.
class ObstacleBombTest : public TestSupport::StageActorsFixture {
 protected:
  ObstacleBomb* MakeBomb(const char* path, const glm::vec3& position) {
    Platform::Node* n = Platform::Templates::Instantiate(path);
    EXPECT_NE(n, nullptr);
    n->SetPosition(position);
    auto* bomb = n->GetComponent<ObstacleBomb>();
    bomb->Initialize();
    return bomb;
  }
  // A spent bomb shows three signs together: the flag, a hidden look, and no rigid body left
  // anywhere below its node.
  static bool Spent(ObstacleBomb* bomb) {
    return bomb->IsAlreadyHit && !bomb->GetNode()->Find("Look")->ActiveSelf() &&
           !bomb->GetNode()->GetComponentInChildren<Platform::Rigidbody>();
  }
  // A bomb that rode a parachute and was let go: it falls from height onto whatever is below.
  ObstacleBomb* DropBomb(float height) {
    Platform::Node* carrier = Platform::Node::Create("Carrier");
    ObstacleBomb* bomb = MakeBomb("Ingame/Obstacles/ObstacleBomb_Bomb", {0, height, 0});
    // The carrier is also made the node's parent, so destroying that parent later clears away
    // carrier and bomb together.
    bomb->GetNode()->SetParent(carrier);
    bomb->InitializeByParent(carrier);
    bomb->DetachFromParent();
    return bomb;
  }
};

TEST_F(ObstacleBombTest, AnEnemysWeaponPassesTheTriggerAndAnythingElseSetsItOff) {
  struct Case {
    const char* what;
    Shoot state;
    bool weapon;
    bool explodes;
  };
  // The state in the stray body row is not used, since that row builds a plain crate instead of a
  // weapon.
  for (const Case c :
       {Case{"enemy weapon", Shoot::ShotFromEnemy, true, false},
        Case{"player weapon", Shoot::ShotFromPlayer, true, true}, Case{"a stray body", Shoot::Stopped, false, true}}) {
    SCOPED_TRACE(c.what);
    ObstacleBomb* bomb = MakeBomb("Ingame/Obstacles/ObstacleBomb_Barrel", {0, 0, 20});
    Platform::Node* intruder = nullptr;
    if (c.weapon) {
      intruder = MakeWeapon(c.state, {0, 0.6f, 20})->GetNode();
    } else {
      intruder = Platform::Node::Create("Crate");
      intruder->SetPosition({0, 0.6f, 20});
      intruder->AddComponent<Platform::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
      // Kinematic, so that the crate stays at the height of the trigger instead of falling out of
      // it.
      intruder->AddComponent<Platform::Rigidbody>()->SetIsKinematic(true);
    }
    RunFrames(2);
    EXPECT_EQ(bomb->IsAlreadyHit, c.explodes);
    EXPECT_EQ(bomb->GetNode()->Find("Look")->ActiveSelf(), !c.explodes);
    // The sparks lie below Look, so they are read through the hierarchy: hiding Look puts them out
    // whatever their own flag says.
    EXPECT_EQ(bomb->GetNode()->Find("Look/Fuse/Sparks")->ActiveInHierarchy(), !c.explodes);
    Platform::Destroy(bomb->GetNode());
    Platform::Destroy(intruder);
    RunFrames(1);
  }
}

TEST_F(ObstacleBombTest, ADroppedBombFallsAndGoesOffWhenItReachesTheGround) {
  Platform::Node* ground = Platform::Node::Create("Ground");
  // The box is one unit high and centred at -0.5, which puts the ground's surface at y 0.
  ground->SetPosition({0, -0.5f, 0});
  ground->AddComponent<Platform::BoxCollider>()->SetSize({20, 1, 20});

  {
    ObstacleBomb* bomb = DropBomb(3.0f);
    EXPECT_FALSE(bomb->GetNode()->GetComponent<Platform::Rigidbody>()->IsKinematic());
    ASSERT_TRUE(RunUntil([&] { return bomb->IsAlreadyHit; }, 120));
    EXPECT_TRUE(Spent(bomb));
    EXPECT_GT(bomb->PrevSpeed(), 0.0f) << "the speed of the step before the contact was kept";
    Platform::Destroy(bomb->GetNode());
  }
  RunFrames(1);
}

TEST_F(ObstacleBombTest, TheSolidContactRuleWeighsTheEnemyAndThePreviousSpeed) {
  // The rule alone, on a bomb whose trigger is gone, fed contacts by hand through its listener.
  struct Case {
    const char* what;
    int layer;
    float speed;
    bool explodes;
  };
  // The two ground rows bracket the speed limit between 1.0 and 3.5. The enemy row goes off at
  // 0.5, slower than the ground landing that does not, so the layer must count apart from speed.
  for (const Case c : {Case{"slow onto ground", Project::LayerId::DEFAULT, 1.0f, false},
                       Case{"fast onto ground", Project::LayerId::DEFAULT, 3.5f, true},
                       Case{"slow onto an enemy", Project::LayerId::ENEMY, 0.5f, true}}) {
    SCOPED_TRACE(c.what);
    // High above an empty scene, so nothing but the contact made by hand can set it off.
    ObstacleBomb* bomb = DropBomb(30.0f);
    auto* body = bomb->GetNode()->GetComponent<Platform::Rigidbody>();
    // Gravity would add to the speed on every step, and the kept value would miss c.speed by more
    // than the 1e-3 allowed.
    body->SetUseGravity(false);
    body->SetVelocity({0, -c.speed, 0});
    // The bomb keeps the speed of an earlier step, so frames must run at the set velocity first. A
    // velocity of -3.5 in y then reads back as 3.5.
    RunFrames(2);
    EXPECT_NEAR(bomb->PrevSpeed(), c.speed, 1e-3f);
    Platform::Node* other = Platform::Node::Create("Other");
    other->SetLayer(c.layer);
    if (c.layer == Project::LayerId::ENEMY) other->AddComponent<Project::Enemy>();
    Platform::Collision collision;
    collision.collider = other->AddComponent<Platform::BoxCollider>();
    // A dropped bomb listens on its own node, beside its body; a standing one listens on its
    // Trigger child, as the next test shows.
    auto* listener = bomb->GetNode()->GetComponent<Vorn::CollisionListener>();
    ASSERT_NE(listener, nullptr);
    listener->OnCollisionEnter(collision);
    EXPECT_EQ(bomb->IsAlreadyHit, c.explodes);
    Platform::Destroy(bomb->GetNode()->Parent());
    Platform::Destroy(other);
    RunFrames(1);
  }
}

TEST_F(ObstacleBombTest, ItExplodesOnceAndAStandingBombIgnoresTheSolidRule) {
  Platform::Node* stage = Platform::Node::Create("Stage");
  ObstacleBomb* bomb = MakeBomb("Ingame/Obstacles/ObstacleBomb_Barrel", {0, 0, 0});
  bomb->GetNode()->SetParent(stage);
  // Away from the stage's origin, so a blast placed at the parent instead of at the bomb would be
  // seen.
  bomb->GetNode()->SetPosition({2, 0, 3});
  auto* listener = bomb->GetNode()->Find("Trigger")->GetComponent<Vorn::CollisionListener>();
  ASSERT_NE(listener, nullptr) << "the listener sits on the trigger's node";
  Platform::Node* enemy = Platform::Node::Create("Enemy");
  // An enemy contact sets off a dropped bomb even when slow, so if this one is ignored it is
  // because the bomb has no body.
  enemy->SetLayer(Project::LayerId::ENEMY);
  Platform::Collision collision;
  collision.collider = enemy->AddComponent<Platform::BoxCollider>();
  listener->OnCollisionEnter(collision);
  EXPECT_FALSE(bomb->IsAlreadyHit) << "without a body the bomb does not land on anything";
  bomb->Explode();
  // The second call must do nothing; the count of blasts under the stage shows that it did not
  // make another.
  bomb->Explode();
  EXPECT_TRUE(bomb->IsAlreadyHit);
  // One blast, beside the bomb under its parent, where the bomb stood.
  std::vector<Project::Explosion*> blasts;
  stage->GetComponentsInChildren(blasts);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->GetNode()->Parent(), stage);
  EXPECT_NEAR(glm::length(blasts[0]->GetNode()->Position() - glm::vec3(2, 0, 3)), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(blasts[0]->Radius(), 3.0f);
  EXPECT_FLOAT_EQ(blasts[0]->Force(), 600.0f);
  // Initialising even a spent bomb must not add a second listener, or one contact would be heard
  // twice.
  bomb->Initialize();
  std::vector<Vorn::CollisionListener*> listeners;
  bomb->GetNode()->Find("Trigger")->GetComponents(listeners);
  EXPECT_EQ(listeners.size(), 1u) << "initialised again, it still listens once";
}

}  // namespace
