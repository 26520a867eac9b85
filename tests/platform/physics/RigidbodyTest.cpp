// Bodies under gravity, forces and explosions, compound bodies, the layer matrix and kinematic moves.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/device/Log.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RaycastHit.h"
#include "support/PhysicsTestSupport.h"

namespace {

using namespace PhysicsTest;
using Platform::ForceMode;
using Platform::Rigidbody;
namespace Physics = Platform::Physics;

// These tests build small scenes, step the simulation by hand and read the result from the nodes
// and bodies. One step is 0.02 s, so Step(50) is one simulated second; the step counts and
// tolerances below are chosen from that.
class DynamicsTest : public PhysicsFixture {
 protected:
  // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a resting body's height is
  // simply its half extent: 0.5 for a ball of radius 0.5.
  Node* Ground() { return MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20}); }
};

TEST_F(DynamicsTest, AFallingBallLandsOnceAndComesToRest) {
  // Both sides get a listener, because the landing is expected to be reported once from each of
  // them.
  Listen(Ground());
  Node* ball = MakeSphere("Ball", {0, 3, 0}, 0.5f);
  Rigidbody* rb = AddBody(ball);
  ContactLog* heard = Listen(ball);
  // 25 steps are 0.5 s, which is where the 0.25 (time squared) below comes from: 3 - 1.23 + 0.1
  // gives a bound of about 1.87.
  Step(25);
  EXPECT_LT(ball->Position().y, 3.0f - 0.5f * 9.81f * 0.25f + 0.1f) << "the node follows the falling body";
  Step(200);
  EXPECT_NEAR(ball->Position().y, 0.5f, 0.02f);
  EXPECT_LT(rb->Speed(), 0.05f);
  const std::vector<std::string> landing = {"Ground.CollisionEnter(Ball)", "Ball.CollisionEnter(Ground)"};
  EXPECT_EQ(Transitions(), landing) << "resting is one long contact, not a flicker";

  ASSERT_EQ(heard->collisions.size(), 1u);
  const Platform::Collision& c = heard->collisions[0];
  EXPECT_EQ(c.thisCollider.Get(), ball->GetComponent<Platform::Collider>());
  EXPECT_EQ(c.rigidbody.Get(), nullptr) << "the ground is static";
  ASSERT_GT(c.contactCount, 0);
  EXPECT_GT(c.GetContact(0).normal.y, 0.99f) << "the normal points from the ground to the ball";
  EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.1f) << "it lands at speed, a little way in";
  // The ball's centre drops from 3 to 0.5, so the speed is sqrt(2 * 9.81 * 2.5), about 7. The
  // bound of 6 leaves room for stepping, and the sign checks the direction.
  EXPECT_LT(c.relativeVelocity.y, -6.0f) << "it came down at about 7 m/s";
  EXPECT_GT(c.impulse.y, 0.0f);
  Step(150);
  EXPECT_TRUE(rb->IsSleeping()) << "a body at rest goes to sleep";
}

TEST_F(DynamicsTest, ForceModesChangeVelocityAsTheirUnitsSay) {
  struct Case {
    ForceMode mode;
    glm::vec3 amount;
    float expectedSpeed;  // of a 2 kg body after one 0.02 s step
  };
  // Worked for 2 kg: an impulse of 4 gives 4 / 2 = 2; a velocity change ignores mass and gives 4;
  // a force of 100 gives 100 / 2 * 0.02 = 1; an acceleration of 100 gives 100 * 0.02 = 2.
  const Case cases[] = {{ForceMode::Impulse, {4, 0, 0}, 2.0f},
                        {ForceMode::VelocityChange, {4, 0, 0}, 4.0f},
                        {ForceMode::Force, {100, 0, 0}, 1.0f},
                        {ForceMode::Acceleration, {100, 0, 0}, 2.0f}};
  for (const Case& c : cases) {
    Node* n = MakeBox("Box", {0, 10, 0}, {1, 1, 1});
    Rigidbody* rb = AddBody(n, false, false);
    rb->SetMass(2.0f);
    rb->AddForce(c.amount, c.mode);
    // Force and Acceleration act over time, so a step must pass before they show. Impulses can be
    // read at once, as the checks further down do.
    Step();
    EXPECT_NEAR(rb->Velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    // The next case puts its box in the same place, so this one has to be gone before it.
    Platform::DestroyImmediate(n);
  }

  // A kinematic body ignores forces; the moment it turns dynamic it takes them.
  Node* n = MakeBox("Limb", {0, 10, 0}, {1, 1, 1});
  Rigidbody* limb = AddBody(n, true);
  limb->AddForce({0, 5, 0}, ForceMode::Impulse);
  EXPECT_EQ(limb->Velocity(), glm::vec3(0));
  limb->SetIsKinematic(false);
  // Had the first push been stored while the body was kinematic, the result would be (0, 10, -5).
  // The equal numbers for impulse and velocity also rely on a default mass of 1.
  limb->AddForce({0, 5, -5}, ForceMode::Impulse);
  EXPECT_NEAR(glm::distance(limb->Velocity(), glm::vec3(0, 5, -5)), 0.0f, 1e-4f);

  // Off-centre pushes spin the body.
  Node* m = MakeBox("Spinner", {5, 10, 0}, {1, 1, 1});
  Rigidbody* spinner = AddBody(m, false, false);
  // The push acts 0.5 to the right of the centre, a turning impulse of 0.5 about z. A solid unit
  // cube of mass 1 has an inertia of 1/6, which gives 3 rad/s or about 172 degrees per second; the
  // bound of 10 therefore expects degrees.
  spinner->AddForceAtPosition({0, 1, 0}, {5.5f, 10, 0}, ForceMode::Impulse);
  EXPECT_GT(spinner->AngularVelocity().z, 10.0f);
  EXPECT_NEAR(spinner->Velocity().y, 1.0f, 1e-4f);
}

TEST_F(DynamicsTest, ExplosionsPushAwayWithLinearFalloff) {
  struct Case {
    glm::vec3 position;
    float radius, upwards, mass;
    glm::vec3 expectedVelocity;
  };
  const float s5 = std::sqrt(5.0f);
  // The push is 10 * (1 - distance / radius) / mass: at distance 1 of 4 that is 7.5, at 2 it is 5,
  // at 3 it is 2.5. In the last case the direction comes from a point 1 lower, hence (2, 1, 0) /
  // sqrt(5), but the falloff still uses the unlifted distance 2: 10 * 0.5 / 2 = 2.5.
  const Case cases[] = {
      {{1, 0, 0}, 4, 0, 1, {7.5f, 0, 0}},
      {{0, 0, -2}, 4, 0, 1, {0, 0, -5}},
      {{0, 3, 0}, 4, 0, 1, {0, 2.5f, 0}},
      {{5, 0, 0}, 4, 0, 1, {0, 0, 0}},                       // beyond the radius
      {{5, 0, 0}, 0, 0, 1, {10, 0, 0}},                      // radius 0: full force anywhere
      {{2, 0, 0}, 4, 1, 2, glm::vec3(2, 1, 0) / s5 * 2.5f},  // lifted, and twice as heavy
  };
  for (const Case& c : cases) {
    // Positions in the table are relative to the blast, which sits at y = 20.
    Node* n = MakeSphere("Debris", c.position + glm::vec3(0, 20, 0), 0.25f);
    Rigidbody* rb = AddBody(n, false, false);
    rb->SetMass(c.mass);
    rb->AddExplosionForce(10.0f, {0, 20, 0}, c.radius, c.upwards, ForceMode::Impulse);
    EXPECT_NEAR(glm::distance(rb->Velocity(), c.expectedVelocity), 0.0f, 1e-3f)
        << c.position.x << "," << c.position.y << "," << c.position.z;
    Platform::DestroyImmediate(n);
  }
}

TEST_F(DynamicsTest, CollidersUnderABodyMoveWithItAsOneShape) {
  Ground();
  // One big and one small foot, bottoms level: the centre of mass sits over the big one.
  Node* body = Node::Create("Body");
  body->SetPosition({0, 2, 0});
  // The body comes before its colliders, so this also checks that shapes added later join it and
  // shift its centre of mass.
  Rigidbody* rb = AddBody(body);
  MakeBox("Big", {-1, 2.5f, 0}, {1, 1, 1}, 0, body);
  Node* small = MakeBox("Small", {1, 2.25f, 0}, {0.5f, 0.5f, 0.5f}, 0, body);
  // Weights go by volume: 1 for the big box and 0.5 cubed = 0.125 for the small one, so x is
  // -0.875 / 1.125, about -0.78. Both boxes have their bottoms at y = 2, the height of the body's
  // node, which is why the node should come to rest at 0.
  const float comX = (-1.0f * 1.0f + 1.0f * 0.125f) / 1.125f;
  EXPECT_NEAR(rb->WorldCenterOfMass().x, comX, 1e-4f);
  EXPECT_NEAR(rb->WorldCenterOfMass().y, 2.0f + (0.5f + 0.25f * 0.125f) / 1.125f, 1e-4f);

  Step(150);
  EXPECT_NEAR(body->Position().y, 0.0f, 0.03f);
  EXPECT_GT(body->Up().y, 0.999f) << "it lands level on both feet";
  EXPECT_EQ(small->GetComponent<Platform::Collider>()->AttachedRigidbody(), rb);
  Platform::RaycastHit hit;
  // The ray comes down on the small foot. The hit names the collider's own node but the body of
  // the parent.
  ASSERT_TRUE(Physics::Raycast(glm::vec3(1, 5, 0), glm::vec3(0, -1, 0), 10.0f, hit));
  EXPECT_EQ(hit.GetNode(), small);
  EXPECT_EQ(hit.rigidbody.Get(), rb);

  // Taking the body away leaves its colliders behind as static ones.
  Platform::DestroyImmediate(rb);
  EXPECT_EQ(small->GetComponent<Platform::Collider>()->AttachedRigidbody(), nullptr);
  Node* ball = MakeSphere("Ball", {1, 2, 0}, 0.2f);
  AddBody(ball);
  Step(100);
  EXPECT_NEAR(ball->Position().y, 0.5f + 0.2f, 0.03f) << "the ball lands on the small box";
}

// The body a collider moves with is kept between contacts; every change to the tree that can change
// the answer must be seen at once, also in the middle of a step's callbacks.
TEST_F(DynamicsTest, TheAttachedBodyFollowsEveryChangeOfTheTree) {
  Node* outer = Node::Create("Outer");
  Rigidbody* outerBody = AddBody(outer, true);
  Node* inner = Node::Create("Inner", outer);
  Node* part = MakeBox("Part", {0, 0, 0}, {1, 1, 1}, 0, inner);
  Node* elsewhere = Node::Create("Elsewhere");
  Rigidbody* elsewhereBody = AddBody(elsewhere, true);
  const auto* c = part->GetComponent<Platform::Collider>();
  // Inner has no body yet, so the search has to go past it up to Outer.
  EXPECT_EQ(c->AttachedRigidbody(), outerBody);

  Rigidbody* innerBody = AddBody(inner, true);
  EXPECT_EQ(c->AttachedRigidbody(), innerBody) << "a body added nearer";
  innerBody->SetEnabled(false);
  EXPECT_EQ(c->AttachedRigidbody(), outerBody) << "the nearer body switched off";
  innerBody->SetEnabled(true);
  // Nothing asks for the body between these two calls, so the answer afterwards must not be a
  // leftover from either state.
  inner->SetActive(false);
  inner->SetActive(true);
  EXPECT_EQ(c->AttachedRigidbody(), innerBody) << "its node switched off and on again";
  part->SetParent(elsewhere);
  EXPECT_EQ(c->AttachedRigidbody(), elsewhereBody) << "moved under another body";
  elsewhere->SetActive(false);
  EXPECT_EQ(c->AttachedRigidbody(), nullptr) << "the body's node switched off";
  // The node is switched on again first, so that the null below can only come from the destroyed
  // body.
  elsewhere->SetActive(true);
  Platform::DestroyImmediate(elsewhereBody);
  EXPECT_EQ(c->AttachedRigidbody(), nullptr) << "the body destroyed";
  part->SetParent(inner);
  EXPECT_EQ(c->AttachedRigidbody(), innerBody);
}

// A chain of bodies held by a joint, left lying on the ground, falls asleep and stays so; the
// scenery it lies on does not keep it awake.
TEST_F(DynamicsTest, JointedBodiesAtRestFallAsleep) {
  Ground();
  Node* a = MakeBox("A", {0, 0.3f, 0}, {0.4f, 0.4f, 1.0f});
  Node* b = MakeBox("B", {0, 0.3f, 1.05f}, {0.4f, 0.4f, 1.0f});
  Rigidbody* ra = AddBody(a);
  Rigidbody* rb = AddBody(b);
  auto* joint = b->AddComponent<Platform::HingeJoint>();
  joint->SetConnectedBody(ra);
  // A ends at z = 0.5 and B starts at 0.55; this anchor is at 1.05 - 0.525 = 0.525, the middle of
  // the gap.
  joint->SetAnchor({0, 0, -0.525f});
  joint->SetAxis({1, 0, 0});
  ra->AddForce({0, 0, 1}, Platform::ForceMode::VelocityChange);
  Step(10);
  EXPECT_FALSE(ra->IsSleeping()) << "moving";
  Step(250);
  EXPECT_TRUE(ra->IsSleeping());
  EXPECT_TRUE(rb->IsSleeping());
  const glm::vec3 restA = a->Position();
  Step(50);
  EXPECT_TRUE(ra->IsSleeping()) << "nothing wakes it again";
  // Compared without a tolerance: a sleeping body must not creep at all.
  EXPECT_EQ(a->Position(), restA);
}

TEST_F(DynamicsTest, IgnoredLayerPairsPassThroughEachOther) {
  Node* ground = Ground();
  ground->SetLayer(12);
  Physics::IgnoreLayerCollision(8, 12);
  // Set as (8, 12) and asked as (12, 8): the order of a pair does not matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 8));
  Node* ghost = MakeSphere("Ghost", {0, 1, 0}, 0.5f, 8);
  AddBody(ghost);
  // This ball on another layer shows that the ground is still solid for everyone else.
  Node* ball = MakeSphere("Ball", {3, 1, 0}, 0.5f, 9);
  AddBody(ball);
  Step(60);
  EXPECT_LT(ghost->Position().y, -1.0f);
  EXPECT_NEAR(ball->Position().y, 0.5f, 0.03f);

  Physics::IgnoreLayerCollision(8, 12, false);
  // A new ball is needed, since the ghost is already below the ground.
  Node* second = MakeSphere("Second", {-3, 1, 0}, 0.5f, 8);
  AddBody(second);
  Step(60);
  EXPECT_NEAR(second->Position().y, 0.5f, 0.03f);
}

TEST_F(DynamicsTest, NodesDriveKinematicBodiesAndPlaceDynamicOnes) {
  Ground();
  Node* crate = MakeBox("Crate", {2, 0.5f, 0}, {1, 1, 1});
  AddBody(crate);
  Node* paddle = MakeBox("Paddle", {0, 0.5f, 0}, {1, 1, 1});
  Rigidbody* kinematic = AddBody(paddle, true);
  Step(10);
  for (int i = 1; i <= 40; ++i) {
    // 0.05 per step is 2.5 units per second. The paddle's face meets the crate at 1.5 when i is 20
    // and ends at 2.5, so the crate's centre should be pushed to about 3.
    kinematic->MovePosition({0.05f * static_cast<float>(i), 0.5f, 0});
    Step();
  }
  EXPECT_NEAR(paddle->Position().x, 2.0f, 1e-4f) << "the node follows MovePosition";
  EXPECT_GT(crate->Position().x, 2.9f) << "the kinematic paddle pushed the crate";

  Step(60);                        // let it slide to a stop
  crate->SetPosition({-5, 3, 0});  // moving a dynamic body's node places the body there
  Step();
  EXPECT_NEAR(crate->Position().x, -5.0f, 1e-3f);
  EXPECT_LT(crate->Position().y, 3.0f);
}

// Keeps the speed of the step before, as a bomb does to judge its landing.
class SpeedKeeper : public Platform::Component {
 public:
  // A speed is never negative, so -1 marks a bomb that has not landed yet.
  float previousSpeed = 0.0f, speedAtLanding = -1.0f;
  int steps = 0;
  void Awake() override {
    // The callback runs before the step, so it stores the speed the last step left. It reads the
    // Rigidbody without a check, so the body must be on the node before the first step.
    Physics::AddFixedUpdate(this, [this](float) {
      ++steps;
      previousSpeed = GetNode()->GetComponent<Rigidbody>()->Speed();
    });
  }
  void OnCollisionEnter(const Platform::Collision&) override {
    // By the time of the callback the impact may already have changed the body's speed, so the
    // stored one is used. Later bounces do not overwrite it.
    if (speedAtLanding < 0) speedAtLanding = previousSpeed;
  }
};

TEST_F(DynamicsTest, FixedUpdatesRunBeforeEachStepWhileTheirOwnerIsLive) {
  Ground();
  Node* bomb = MakeSphere("Bomb", {0, 2.5f, 0}, 0.5f);
  AddBody(bomb);
  auto* keeper = bomb->AddComponent<SpeedKeeper>();
  Platform::Log::Capture capture;
  // A callback that throws must be logged and must not stop the keeper's callback or the
  // simulation.
  const int broken = Physics::AddFixedUpdate(keeper, [](float) { throw std::runtime_error("fuse"); });
  for (int frame = 0; frame < 60; ++frame) _engine.RunFrame();
  EXPECT_EQ(keeper->steps, 50) << "one second of frames is fifty fixed steps";
  // A drop of 2 units gives about 6.26. Gravity adds about 0.2 per step, so the tolerance covers
  // two steps.
  EXPECT_NEAR(keeper->speedAtLanding, std::sqrt(2 * 9.81f * 2.0f), 0.4f) << "the speed just before impact";
  EXPECT_TRUE(capture.Contains(Platform::Log::Level::Error, "fuse"));

  Physics::RemoveFixedUpdate(broken);
  keeper->SetEnabled(false);
  Step(5);
  EXPECT_EQ(keeper->steps, 50);
  keeper->SetEnabled(true);
  Step(5);
  // Exactly five more: the steps missed while disabled are not made up, and enabling does not
  // register the callback a second time.
  EXPECT_EQ(keeper->steps, 55);
}

}  // namespace
