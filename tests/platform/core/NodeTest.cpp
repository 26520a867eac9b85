// Transform conventions and the global random generator's state.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/app/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/random/Random.h"

namespace {

// Pins down axis, rotation and scale conventions with poses that can be worked out by hand, then
// checks the random generator's saved state and limits. Near compares each component with an
// absolute tolerance of 1e-4, for positions, directions and angles in degrees alike, since
// trigonometry and quaternions leave small float errors. The node test creates an Engine before
// its nodes; the others call free functions only.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST(TransformTest, WorldAndLocalStayConsistentThroughParents) {
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::Node* parent = Platform::Node::Create("P");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  Platform::Node* child = Platform::Node::Create("C", parent);
  child->SetLocalPosition({0, 0, 1});
  // Scale first, then rotate, then move: (0,0,1) becomes (0,0,2), then (2,0,0), and adding
  // (10,0,0) gives (12,0,0).
  EXPECT_TRUE(Near(child->Position(), {12, 0, 0})) << "forward of a yaw-90 parent is +x";
  child->SetPosition({10, 5, 0});
  // The offset from the parent is (0,5,0); yaw leaves y alone, and dividing by the scale of 2
  // gives 2.5.
  EXPECT_TRUE(Near(child->LocalPosition(), {0, 2.5f, 0}));
  // Passing true keeps the world pose, so the scale of 2 that came from the parent must now be
  // held by the child itself.
  child->SetParent(nullptr, true);
  EXPECT_TRUE(Near(child->Position(), {10, 5, 0}));
  EXPECT_TRUE(Near(child->LossyScale(), {2, 2, 2}));
}

TEST(TransformTest, EulerAppliesZThenXThenY) {
  // The order matters here: with yaw first, forward would turn to +x, and the pitch about x would
  // leave it there.
  const glm::quat q = Platform::Math::Euler(90, 90, 0);
  // Pitch down 90 first (forward -> -y), then yaw 90 leaves it pointing down.
  EXPECT_TRUE(Near(q * glm::vec3(0, 0, 1), {0, -1, 0}));
  const glm::vec3 e = Platform::Math::ToEuler(Platform::Math::Euler(10, 20, 30));
  EXPECT_TRUE(Near(e, {10, 20, 30}));
  const glm::quat look = Platform::Math::LookRotation({1, 0, 0});
  EXPECT_TRUE(Near(look * glm::vec3(1, 0, 0), {0, 0, -1})) << "facing +x, right is -z";
}

TEST(RandomTest, StateRoundTripRepeatsTheStreamAndRangeExcludesMax) {
  Platform::Random::InitState(42);
  const Platform::Random::State s = Platform::Random::GetState();
  int first[8];
  for (int& v : first) v = Platform::Random::Range(0, 3);
  Platform::Random::SetState(s);
  // Repeats only because the state was taken before the first draw and the same calls follow in
  // the same order.
  for (int v : first) EXPECT_EQ(Platform::Random::Range(0, 3), v);
  bool sawTwo = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = Platform::Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawTwo |= v == 2;
    const float f = Platform::Random::Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    ASSERT_LE(glm::length(Platform::Random::InsideUnitCircle()), 1.0001f);
  }
  EXPECT_TRUE(sawTwo);
  // An empty range returns its lower bound.
  EXPECT_EQ(Platform::Random::Range(5, 5), 5);
}

}  // namespace
