// Cutting a rope: the struck half shrinks from a quarter of the rope, the other from the rest, both
// over a quarter of a second, and a second hit changes nothing.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/templates/Templates.h"
#include "stage/Rope.h"
#include "support/GameFixture.h"

namespace {

using Project::Rope;

class RopeTest : public TestSupport::GameFixture {
 protected:
  void SetUp() override {
    Platform::Node* n = Platform::Templates::Instantiate("Ingame/Obstacles/Pedestal_Rope");
    ASSERT_NE(n, nullptr);
    _top = n->Find("RopeTop")->GetComponent<Rope>();
    _bottom = n->Find("RopeBottom")->GetComponent<Rope>();
    RunFrames(1);  // a frame's time, for the first step of a cut
  }
  Rope* _top = nullptr;
  Rope* _bottom = nullptr;
};

TEST_F(RopeTest, BothHalvesShrinkFromTheirShareAndVanish) {
  _top->OnHit();
  EXPECT_TRUE(_top->IsHit());
  EXPECT_FALSE(_bottom->IsHit());
  // The first step ran at once, one frame (1/60 s) into the quarter second.
  const float firstStep = 1.0f - (1.0f / 60.0f) / Rope::CUT_ANIMATION_DURATION;
  EXPECT_NEAR(_top->GetNode()->LocalScale().y, 0.5f * firstStep, 1e-4f);
  EXPECT_NEAR(_bottom->GetNode()->LocalScale().y, 1.5f * firstStep, 1e-4f);
  RunFrames(1);
  EXPECT_EQ(_top->GetNode()->GetComponent<Platform::BoxCollider>(), nullptr) << "a cut half no longer catches";
  EXPECT_EQ(_bottom->GetNode()->GetComponent<Platform::Rigidbody>(), nullptr);
  RunFrames(6);
  EXPECT_NEAR(_top->GetNode()->LocalScale().y, 0.5f * (1.0f - 8.0f / 15.0f), 1e-3f);
  EXPECT_TRUE(_top->GetNode()->ActiveSelf());
  RunFrames(10);
  EXPECT_FALSE(_top->GetNode()->ActiveSelf());
  EXPECT_FALSE(_bottom->GetNode()->ActiveSelf());
}

TEST_F(RopeTest, HittingTheOtherHalfAfterwardsDoesNothingMore) {
  _top->OnHit();
  RunFrames(3);
  const float topBefore = _top->GetNode()->LocalScale().y;
  const float bottomBefore = _bottom->GetNode()->LocalScale().y;
  _bottom->OnHit();
  EXPECT_TRUE(_bottom->IsHit());
  EXPECT_FLOAT_EQ(_top->GetNode()->LocalScale().y, topBefore);
  EXPECT_FLOAT_EQ(_bottom->GetNode()->LocalScale().y, bottomBefore) << "no second cut restarts it";
  // A half on its own (its other half missing) still cuts itself.
  Platform::Node* lone = Platform::Node::Create("Lone");
  auto* rope = lone->AddComponent<Rope>();
  rope->OnHit();
  EXPECT_LT(lone->LocalScale().y, 0.5f);
}

}  // namespace
