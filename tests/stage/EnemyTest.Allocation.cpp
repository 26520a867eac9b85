// The battle's per-frame work on enemies allocates nothing once warm: walking a route, and the
// outline switched on and off every frame while the player aims.
#include <gtest/gtest.h>

#include "StageActorFixture.h"
#include "platform/render/MeshRenderer.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "support/CountingAllocator.h"

namespace {

class EnemyAllocationTest : public StageActorTest::StageActorFixture {};

TEST_F(EnemyAllocationTest, AWalkingEnemyAndItsOutlineAllocateNothingPerFrame) {
  Project::Enemy* enemy = BuildEnemy({{"_walkingSpeed", 3.0}}, {{0, 0, 2}, {2, 0, 2}});
  ASSERT_NE(enemy, nullptr);
  enemy->PlayWalking(false);
  enemy->EnableOutline();  // the material copies are made here, once
  RunFrames(120);          // a whole lap, so every state has been through once
  const long long before = TestSupport::AllocationCount();
  for (int i = 0; i < 240; ++i) {
    if (i % 2) {
      enemy->EnableOutline();
    } else {
      enemy->DisableOutline();
    }
    RunFrames(1);
  }
  EXPECT_EQ(TestSupport::AllocationCount() - before, 0);
  EXPECT_NE(enemy->GetWalkingState(), Project::Enemy::WalkingState::NotWalkable);
  ASSERT_FALSE(enemy->GetCharacter()->BodyRenderers().empty());
  EXPECT_TRUE(enemy->GetCharacter()->BodyRenderers()[0]->HasOwnMaterial());
}

}  // namespace
