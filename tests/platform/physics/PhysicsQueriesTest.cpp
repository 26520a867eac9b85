// Ray casts, sphere casts and overlaps over the live colliders of a scene.
#include <gtest/gtest.h>

#include "support/PhysicsTestSupport.h"

namespace {

using namespace PhysicsTest;
using Platform::RaycastHit;
namespace Physics = Platform::Physics;

// Runs the scene queries against nodes with real colliders and checks what they find, in which
// order and how many. The fixture helpers place the nodes, and each query then reads the live
// scene and writes hits into a buffer owned by the test. The count returned is the number of
// entries written, so entries past it must not be read. Layer masks, trigger settings, distance
// limits and broken input are each varied against a scene whose answer is known.
class QueryTest : public PhysicsFixture {};

// The walls are made from far to near, so creation order is the reverse of the expected order and
// cannot pass for sorting. Odd walls are on layer 11, even ones on 13.
TEST_F(QueryTest, RaycastNonAllocKeepsTheNearestHitsSortedAndHonoursTheMask) {
  // Five thin walls across the ray at z = 2, 4, 6, 8, 10, alternating layers 11 and 13.
  for (int i = 5; i >= 1; --i)
    MakeBox("Wall" + std::to_string(i), {0, 0, 2.0f * static_cast<float>(i)}, {4, 4, 0.2f}, i % 2 ? 11 : 13);
  const Platform::Ray ray({0, 0, 0}, {0, 0, 1});
  RaycastHit hits[3];

  int n = Physics::RaycastNonAlloc(ray, hits, 3);
  ASSERT_EQ(n, 3) << "a full buffer reports as many as it holds";
  EXPECT_EQ(hits[0].GetNode()->Name(), "Wall1");
  EXPECT_EQ(hits[1].GetNode()->Name(), "Wall2");
  EXPECT_EQ(hits[2].GetNode()->Name(), "Wall3");
  // The wall at z = 2 is 0.2 thick, so its near face is at 2 - 0.1 = 1.9.
  EXPECT_NEAR(hits[0].distance, 1.9f, 1e-4f);
  EXPECT_NEAR(hits[0].point.z, 1.9f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-4f);

  n = Physics::RaycastNonAlloc(ray, hits, 3, 100.0f, 1 << 13);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(hits[0].GetNode()->Name(), "Wall2");
  EXPECT_EQ(hits[1].GetNode()->Name(), "Wall4");

  // The near faces lie at 1.9, 3.9 and 5.9, so a length of 5 reaches two.
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, hits, 3, 5.0f), 2) << "maxDistance cuts the ray";
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, hits, 0), 0);
  EXPECT_EQ(Physics::RaycastNonAlloc(Platform::Ray({0, 0, 0}, {0, 0, -1}), hits, 3), 0);

  RaycastHit nearest;
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0, 0, 20), glm::vec3(0, 0, -1), 100.0f, nearest, 1 << 11));
  EXPECT_EQ(nearest.GetNode()->Name(), "Wall5");
}

TEST_F(QueryTest, QueriesSeeNodesWhereTheyAreNowAndSkipWhatIsOff) {
  Node* target = MakeSphere("Target", {0, 0, 5}, 0.5f);
  RaycastHit hit;
  const Platform::Ray ray({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  target->SetPosition({0, 3, 5});  // moved during this frame's updates: no physics step in between
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  // Each change is undone before the next one, so every miss below has a single cause.
  target->SetPosition({0, 0, 5});
  target->GetComponent<Platform::SphereCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  target->GetComponent<Platform::SphereCollider>()->SetEnabled(true);
  target->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  target->SetActive(true);
  target->SetLayer(Physics::IGNORE_RAYCAST_LAYER);
  EXPECT_FALSE(Physics::Raycast(ray, hit)) << "the default mask leaves out the ignore-raycast layer";
  EXPECT_TRUE(Physics::Raycast(ray, hit, 100.0f, Physics::ALL_LAYERS));
}

TEST_F(QueryTest, TriggersAreHitUnlessExcludedAndHitsNameTheirBody) {
  Node* weapon = Node::Create("Weapon");
  weapon->SetPosition({0, 0, 3});
  Platform::Rigidbody* body = AddBody(weapon, true);
  // The blade has no body of its own; the body sits on its parent, the weapon.
  Node* blade = MakeBox("Blade", {0, 0, 3}, {0.2f, 0.2f, 1}, 11, weapon);
  blade->GetComponent<Platform::BoxCollider>()->SetIsTrigger(true);

  RaycastHit hits[4];
  const Platform::Ray ray({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(Physics::RaycastNonAlloc(ray, hits, 4), 1);
  EXPECT_EQ(hits[0].rigidbody.Get(), body) << "a collider under a body reports that body";
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, hits, 4, 100.0f, Physics::DEFAULT_RAYCAST_LAYERS,
                                     Physics::QueryTriggerInteraction::Ignore),
            0);
  // This changes the default for calls that do not say what to do with triggers; the explicit
  // Collide below still overrides it.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, hits, 4), 0);
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, hits, 4, 100.0f, Physics::DEFAULT_RAYCAST_LAYERS,
                                     Physics::QueryTriggerInteraction::Collide),
            1);
}

// The enemies are 0.35 off the line with radius 0.3, and the pillar's side is at x = -0.05, so
// both leave a gap of 0.05. A thin ray slips through; a sphere of radius 0.1 touches them all.
TEST_F(QueryTest, SphereCastsAndOverlapsRespectMasksAndBuffers) {
  // A row of enemies (13) and one obstacle (12) just off the line of a thin ray.
  for (int i = 0; i < 6; ++i)
    MakeSphere("Enemy" + std::to_string(i), {0.35f, 0, 5.0f + static_cast<float>(i)}, 0.3f, 13);
  MakeBox("Pillar", {-0.3f, 0, 4}, {0.5f, 3, 0.5f}, 12);

  RaycastHit hits[32];
  EXPECT_EQ(Physics::RaycastNonAlloc(Platform::Ray({0, 0, 0}, {0, 0, 1}), hits, 32), 0) << "the thin ray misses all";

  int n = Physics::SphereCastNonAlloc({0, 0, 0}, 0.1f, {0, 0, 1}, hits, 32, 50.0f);
  ASSERT_EQ(n, 7);
  EXPECT_EQ(hits[0].GetNode()->Name(), "Pillar");
  // Six enemies compete for four places, and the nearest four must win.
  n = Physics::SphereCastNonAlloc({0, 0, 0}, 0.1f, {0, 0, 1}, hits, 4, 50.0f, 1 << 13);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(hits[0].GetNode()->Name(), "Enemy0");
  EXPECT_EQ(hits[3].GetNode()->Name(), "Enemy3");
  // The sphere's centre stops 0.1 short of where it touches the first enemy.
  const float expected = 5.0f - std::sqrt(0.4f * 0.4f - 0.35f * 0.35f);
  EXPECT_NEAR(hits[0].distance, expected, 1e-3f);
  // The hit point lies on the enemy's surface, 0.3 from its centre; it is not the centre of the
  // cast sphere.
  EXPECT_NEAR(glm::distance(hits[0].point, glm::vec3(0.35f, 0, 5)), 0.3f, 1e-3f);

  Platform::Collider* found[8];
  // The enemies at z = 5 and 6 are sqrt(0.35² + 0.5²), about 0.61, from the centre, within 0.5 +
  // 0.3; the next ones are about 1.54 away. With room for one, the count is 1, not the number of
  // overlaps.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 5.5f}, 0.5f, found, 8), 2);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 5.5f}, 0.5f, found, 1), 1);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 4}, 0.2f, found, 8, 1 << 13), 0);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 4}, 0.2f, found, 8, 1 << 12), 1);
}

// Unusable arguments must give an empty result rather than a crash: a null buffer despite a
// capacity of 2, NaN, a negative radius or length, and a direction of zero length, which cannot be
// normalised.
TEST_F(QueryTest, BadInputFindsNothing) {
  MakeBox("Box", {0, 0, 5}, {1, 1, 1});
  RaycastHit hits[2];
  const float nan = std::nanf("");
  EXPECT_EQ(Physics::RaycastNonAlloc(Platform::Ray({0, 0, 0}, {0, 0, 1}), nullptr, 2), 0);
  EXPECT_EQ(Physics::SphereCastNonAlloc({nan, 0, 0}, 0.1f, {0, 0, 1}, hits, 2), 0);
  EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, -1.0f, {0, 0, 1}, hits, 2), 0);
  EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.1f, {0, 0, 0}, hits, 2), 0);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), nan, hit));
  EXPECT_FALSE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), -3.0f, hit));

  // A node whose script wrote a broken position: it is hit by nothing, and neither it nor a body fed
  // broken numbers takes the simulation down.
  Node* lost = MakeSphere("Lost", {nan, 0, 5}, 1.0f);
  Node* ball = MakeSphere("Ball", {0, 3, 5}, 0.2f);
  Platform::Rigidbody* rb = AddBody(ball);
  rb->SetVelocity({nan, 0, 0});
  rb->AddForce({0, nan, 0});
  Step(40);
  // Only the box counts: the ball rests on top of it, clear of the ray at y = 0, and the lost
  // sphere has no usable position.
  EXPECT_EQ(Physics::RaycastNonAlloc(Platform::Ray({0, 0, 0}, {0, 0, 1}), hits, 2), 1);
  EXPECT_EQ(hits[0].GetNode()->Name(), "Box");
  EXPECT_NEAR(ball->Position().y, 0.5f + 0.2f, 0.03f) << "the ball still lands on the box";
  lost->SetPosition({0, 0, 10});
  Step();
  EXPECT_EQ(Physics::RaycastNonAlloc(Platform::Ray({0, 0, 0}, {0, 0, 1}), hits, 2), 2) << "mended, it is back";
}

TEST_F(QueryTest, AFreshInstallTakesInWhatIsAlreadyLive) {
  MakeBox("Floor", {0, -0.5f, 0}, {4, 1, 4});
  Node* ball = MakeSphere("Ball", {0, 1, 0}, 0.5f);
  AddBody(ball);
  // Floor, ball and body exist before this call, so the checks below hold only if Install gathers
  // live objects as well as later ones.
  Physics::Install(_engine);
  RaycastHit hit;
  // The ball's top at 1.5 comes before the floor's at 0, so the ball is the nearest hit.
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), 10.0f, hit));
  EXPECT_EQ(hit.GetNode(), ball);
  Step(60);
  EXPECT_NEAR(ball->Position().y, 0.5f, 0.03f);
}

}  // namespace
