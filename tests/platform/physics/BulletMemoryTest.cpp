// The simulation's own memory comes from pools: a battle's churn of pairs that begin and end touching
// takes nothing new from the heap once the pools hold what it needs.
#include <gtest/gtest.h>

#include "platform/physics/BulletMemory.h"
#include "support/PhysicsTestSupport.h"

namespace {

using namespace PhysicsTest;

class BulletMemoryTest : public PhysicsFixture {};

TEST_F(BulletMemoryTest, PairsThatComeAndGoTakeNothingNewFromTheHeap) {
  MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  // Balls dropped in turn: each lands (a new pair and its manifold), and is taken away (both freed).
  auto drop = [&](int round) {
    std::vector<Node*> balls;
    for (int i = 0; i < 8; ++i) {
      Node* ball = MakeSphere("Ball", {static_cast<float>(i) - 4.0f, 0.6f, static_cast<float>(round % 3)}, 0.5f);
      AddBody(ball);
      balls.push_back(ball);
    }
    Step(30);
    for (Node* ball : balls) Platform::DestroyImmediate(ball);
    Step();
  };
  for (int round = 0; round < 3; ++round) drop(round);
  const long long warm = Platform::BulletMemory::HeapBlocks();
  for (int round = 0; round < 10; ++round) drop(round);
  EXPECT_EQ(Platform::BulletMemory::HeapBlocks(), warm);
}

}  // namespace
