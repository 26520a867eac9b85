/*
 * Checks what a character does to its limbs and weapons: private material copies, hiding,
 * equipping, animation triggers, and the change from animated to falling bodies. Most tests use
 * BuildFigure, whose bare two-limb figure lets one call be looked at alone; the trigger test takes
 * a whole enemy from the fixture because it reads the animator. Triggers and limb speeds take
 * effect as frames pass, so the place of each RunFrames call among the steps is part of what is
 * tested.
 */
#include "stage/Character.h"

#include <gtest/gtest.h>

#include "StageActorFixture.h"
#include "platform/core/Node.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "weapons/Bow.h"
#include "weapons/WeaponBase.h"

namespace {

using Project::Character;

class CharacterTest : public StageActorTest::StageActorFixture {
 protected:
  // A character of two limbs drawn with one shared material.
  Character* BuildFigure(const std::string& name, const Platform::MaterialPtr& shared) {
    // The limbs are complete before the Character is added and initialised. The root has no
    // parent, so these figures don't hang below a stage.
    Platform::Node* root = Platform::Node::Create(name);
    for (const char* limb : {"Body", "Head"}) {
      Platform::Node* n = Platform::Node::Create(limb, root);
      n->AddComponent<Platform::MeshRenderer>()->SetSharedMaterial(shared);
      n->AddComponent<Platform::Rigidbody>();
    }
    auto* character = root->AddComponent<Character>();
    character->Initialize();
    return character;
  }
};

TEST_F(CharacterTest, TintAndOutlineStayOnTheCharacterTheyWereGivenTo) {
  auto shared = std::make_shared<Platform::Material>();
  shared->SetColor("_Color", {1, 0, 0, 1});
  Character* a = BuildFigure("A", shared);
  Character* b = BuildFigure("B", shared);
  // The first change gives each limb of this figure its own copy of the material; the outline
  // below goes into the same copies.
  a->SetMaterialColor({0.5f, 0.5f, 0.5f, 1});
  a->SetOutlineWidth(0.025f);
  for (const auto& r : a->BodyRenderers()) {
    EXPECT_TRUE(r->HasOwnMaterial());
    EXPECT_EQ(r->GetMaterial()->GetColor("_Color"), Platform::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(r->GetMaterial()->GetFloat("_OutlineWidth"), 0.025f);
  }
  for (const auto& r : b->BodyRenderers()) {
    // The second figure still points at the shared material, so a change to one figure can't show
    // on another drawn with it.
    EXPECT_FALSE(r->HasOwnMaterial());
    EXPECT_EQ(r->GetSharedMaterial(), shared);
  }
  EXPECT_EQ(shared->GetColor("_Color"), Platform::Color(1, 0, 0, 1));
  // The width was never set on the shared material, so it still reads as 0.
  EXPECT_EQ(shared->GetFloat("_OutlineWidth"), 0.0f);
  // Switching the outline every frame reuses the copies made the first time.
  const Platform::Material* copy = a->BodyRenderers()[0]->GetMaterial();
  a->SetOutlineWidth(0.0f);
  EXPECT_EQ(a->BodyRenderers()[0]->GetMaterial(), copy);
}

TEST_F(CharacterTest, HidingTheBodyHidesEveryLimb) {
  Character* c = BuildFigure("A", nullptr);
  // Guards the loops below, which would pass without checking anything on an empty list.
  ASSERT_EQ(c->BodyRenderers().size(), 2u);
  c->HideMesh();
  EXPECT_FALSE(c->IsMeshVisible());
  for (const auto& r : c->BodyRenderers()) EXPECT_FALSE(r->Enabled());
  c->ShowMesh();
  for (const auto& r : c->BodyRenderers()) EXPECT_TRUE(r->Enabled());
  // A weapon equipped while the body is hidden comes hidden too.
  c->HideMesh();
  c->EquipWeapon(1, 1);
  ASSERT_NE(c->EquippedRightWeapon(), nullptr);
  ASSERT_NE(c->EquippedLeftWeapon(), nullptr);
  // The cast gives both weapons one pointer type, which a braced list in a range-for needs.
  for (Platform::Component* w : {static_cast<Platform::Component*>(c->EquippedRightWeapon()),
                                 static_cast<Platform::Component*>(c->EquippedLeftWeapon())})
    for (auto* r : w->GetNode()->GetComponentsInChildren<Platform::MeshRenderer>(true)) EXPECT_FALSE(r->Enabled());
  // Another weapon replaces both: no archer's bow is left with an axe.
  Platform::Node* oldBow = c->EquippedLeftWeapon()->GetNode();
  c->EquipWeapon(2, 1);
  EXPECT_EQ(c->EquippedLeftWeapon(), nullptr);
  EXPECT_TRUE(oldBow->IsDestroyRequested());
  // The bow on the back fills the same slot as one in the left hand, only at another local
  // position.
  c->EquipBowToBack();
  ASSERT_NE(c->EquippedLeftWeapon(), nullptr);
  EXPECT_EQ(c->EquippedLeftWeapon()->GetNode()->LocalPosition(), glm::vec3(0, 0.38f, -0.1f));
  // The axe was equipped while the body was hidden, so showing the body has to show the axe too.
  c->ShowMesh();
  for (auto* r : c->EquippedRightWeapon()->GetNode()->GetComponentsInChildren<Platform::MeshRenderer>(true))
    EXPECT_TRUE(r->Enabled());
}

TEST_F(CharacterTest, OfTriggersSetInOneFrameOnlyTheLastPlays) {
  Project::Enemy* enemy = BuildEnemy({});
  ASSERT_NE(enemy, nullptr);
  Character* c = enemy->GetCharacter();
  // Lets the idle state begin, so the check before the next frame has a known state to compare
  // with.
  RunFrames(1);
  c->PlayWalkingMotion();
  c->SetAnimationTrigger("Damage");
  c->SetAnimationTrigger("Provocation");
  // The triggers wait in a single slot until a frame passes, each replacing the one before, so the
  // animator hasn't moved yet.
  EXPECT_EQ(AnimatorOf(enemy)->CurrentStateName(), "AxeIdle");
  RunFrames(1);
  EXPECT_EQ(AnimatorOf(enemy)->CurrentStateName(), "Provocation");
  EXPECT_TRUE(c->NextAnimationTrigger().empty());
  // The immediate form skips the slot and is pending on the animator without a frame.
  c->SetAnimationTriggerImmediate("Walk");
  EXPECT_EQ(AnimatorOf(enemy)->PendingTrigger(), "Walk");
}

TEST_F(CharacterTest, AnimatedLimbsKeepNoSpeedUntilTheBodyFallsOrCrashes) {
  Character* c = BuildFigure("A", nullptr);
  Platform::Rigidbody* body = c->Rigidbodies()[0].Get();
  EXPECT_FALSE(body->UseGravity());
  RunFrames(1);
  body->SetVelocity({0, 3, 0});
  // While the limbs are animated, each frame wipes the speed they picked up.
  RunFrames(1);
  EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
  // After a crash the wiping stops, and the same push of 3 is still mostly there a frame later.
  c->Crash();
  body->SetVelocity({0, 3, 0});
  RunFrames(1);
  EXPECT_GT(body->Velocity().y, 1.0f);
}

TEST_F(CharacterTest, KinematicLimbsDropContinuousDetectionAndRagdollsFallUnderGravity) {
  Character* c = BuildFigure("A", nullptr);
  // Starts from the continuous mode, so the fall back to Discrete is a visible change.
  for (const auto& b : c->Rigidbodies())
    b->SetCollisionDetectionMode(Platform::CollisionDetectionMode::ContinuousDynamic);
  c->SetKinematic(true);
  for (const auto& b : c->Rigidbodies()) {
    EXPECT_TRUE(b->IsKinematic());
    EXPECT_EQ(b->GetCollisionDetectionMode(), Platform::CollisionDetectionMode::Discrete);
  }
  c->ChangeToRagdoll();
  EXPECT_TRUE(c->IsRagdoll());
  // Ten frames of ordinary gravity give about 1.6 m/s downwards, well past the 0.5 asked for.
  RunFrames(10);
  for (const auto& b : c->Rigidbodies()) {
    EXPECT_FALSE(b->IsKinematic());
    EXPECT_TRUE(b->UseGravity());
    EXPECT_LT(b->Velocity().y, -0.5f);
  }
}

TEST_F(CharacterTest, TheShootEventReleasesTheArmedThrowOnce) {
  Character* c = BuildFigure("A", nullptr);
  int calls = 0;
  c->PlayWeaponShootMotion(1, [&] { ++calls; });
  EXPECT_EQ(c->NextAnimationTrigger(), "Throw");
  c->OnAnimationEvent("FootL");
  EXPECT_EQ(calls, 0);
  // The first event releases the throw and disarms it, so the second finds nothing to call.
  c->OnAnimationEvent("Shoot");
  c->OnAnimationEvent("Shoot");
  EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

TEST_F(CharacterTest, ThePlayersCatchPointsFollowTheFirstPersonHand) {
  Character* c = BuildFigure("Player", nullptr);
  Platform::Node* hand = Platform::Node::Create("RightHand");
  c->SetFPHandNode(hand);
  // Both catch points are the hand node itself, not a copy of its position, so they move with it.
  EXPECT_EQ(c->RightCatchTrans(), hand);
  EXPECT_EQ(c->RightCatchMarkerTrans(), hand);
  c->SetFPHandNode(nullptr);  // no hand: the points stay where they were
  EXPECT_EQ(c->RightCatchTrans(), hand);
}

}  // namespace
