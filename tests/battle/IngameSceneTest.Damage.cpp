// Enemy weapons that reach the player: one hit point each, one flash per frame, the catch failure
// at the last hit point; and a sky fuller than the scene's weapon buffer.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "battle/TurnBattleFixture.h"
#include "platform/device/Log.h"
#include "support/CaseNames.h"

namespace {

using State = Project::IngameScene::State;
using TurnBattleTestSupport::StandInWeapon;

class IngameSceneDamageTest : public TurnBattleTestSupport::TurnBattleFixture {};

struct ArrivalCase {
  int maxHp;
  int hpAfter;
  State state;
  friend void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << c.maxHp << " hit points, " << c.hpAfter << " left, " << Project::IngameScene::StateName(c.state);
  }
};
class IngameSceneArrivalTest : public TurnBattleTestSupport::TurnBattleFixture,
                               public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(IngameSceneArrivalTest, TwoWeaponsArrivingInOneFrameCostTwoHitPoints) {
  {
    const ArrivalCase& c = GetParam();
    SetServerValues(fmt::format(R"({{"PLAYER_DEFAULT_HP": {}}})", c.maxHp));
    ASSERT_NE(StartInCatch(1), nullptr);
    ASSERT_EQ(_scene->PlayerHp(), c.maxHp);
    const int catchCountBefore = _scene->GetEnemyBattleData().waitWeaponCatchCount;
    Project::Enemy* thrower = FirstEnemy();
    StandInWeapon* first = EnemyWeapon(thrower, {0.0f, -50.0f, 0.0f}, 0.0f);
    StandInWeapon* second = EnemyWeapon(thrower, {0.0f, -50.0f, 0.0f}, 0.0f);
    RunFrames(1);

    EXPECT_EQ(_scene->PlayerHp(), c.hpAfter);
    EXPECT_EQ(_scene->GetState(), c.state);
    const auto& left = thrower->ShotWeapons();
    const auto holds = [&](StandInWeapon* w) {
      return std::any_of(left.begin(), left.end(), [w](const auto& r) { return r.Get() == w; });
    };
    EXPECT_FALSE(holds(first)) << "the first arrival is gone";
    if (c.state == State::Playing) {
      EXPECT_FALSE(holds(second));
      EXPECT_TRUE(View()->IsDamageEffectPlaying());
    } else {
      // The last hit point ends it there: the weapon that took it stays, with no flash. (In play, the
      // group's next turn has already begun and counted its throws afresh.)
      EXPECT_TRUE(holds(second));
      EXPECT_FALSE(View()->IsDamageEffectPlaying());
      EXPECT_EQ(_scene->GetEnemyBattleData().waitWeaponCatchCount, catchCountBefore - 2);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(HitPoints, IngameSceneArrivalTest,
                         ::testing::Values(ArrivalCase{3, 1, State::Playing}, ArrivalCase{2, 0, State::CatchFailed}),
                         TestSupport::CaseName());

// A group beaten while its last weapon is still on the way hands over to the next group; that weapon
// still costs one hit point when it arrives, and only one.
TEST_F(IngameSceneDamageTest, AWeaponOfABeatenGroupCostsOneHitPointOnly) {
  ASSERT_NE(StartInCatch(17), nullptr);  // stage 17 fights two groups in its first section
  Project::Enemy* first = FirstEnemy();
  StandInWeapon* late = EnemyWeapon(first, {0.0f, -50.0f, 0.0f});
  first->AddDamageInfinity(nullptr);
  _scene->ChangePhaseToNextGroup(false);
  ASSERT_EQ(_scene->CurrentGroupId(), 2);
  ASSERT_TRUE(RunUntil([&] { return _scene->GetPlayingPhase() == Project::IngameScene::PlayingPhase::CatchControl; }));
  const int hp = _scene->PlayerHp();
  late->SetDurationToPlayer(0.0f, 10.0f);
  RunFrames(10);
  EXPECT_EQ(_scene->PlayerHp(), hp - 1);
  EXPECT_TRUE(first->ShotWeapons().empty());
}

// More weapons in the air than the buffer holds: the first ones are looked at, one warning says so,
// and the rest are looked at once room is made.
TEST_F(IngameSceneDamageTest, WeaponsBeyondTheBufferWaitForALaterFrame) {
  ASSERT_NE(StartInCatch(1), nullptr);
  Project::Enemy* thrower = FirstEnemy();
  const size_t capacity = _scene->EnemyShootWeaponCapacity();
  ASSERT_EQ(capacity, 128u);
  std::vector<StandInWeapon*> waiting;
  for (size_t i = 0; i < capacity; ++i) waiting.push_back(EnemyWeapon(thrower, {0.0f, -50.0f, 0.0f}));
  EnemyWeapon(thrower, {0.0f, -50.0f, 0.0f}, 0.0f);
  EnemyWeapon(thrower, {0.0f, -50.0f, 0.0f}, 0.0f);
  const int hp = _scene->PlayerHp();

  Platform::Log::Capture log;
  RunFrames(3);
  EXPECT_EQ(_scene->PlayerHp(), hp) << "the two arrivals are past the buffer";
  size_t warnings = 0;
  for (const auto& e : log.Entries()) warnings += e.level == Platform::Log::Level::Warning ? 1 : 0;
  EXPECT_EQ(warnings, 1u);

  thrower->DestroyShootWeapon(waiting[0]);
  thrower->DestroyShootWeapon(waiting[1]);
  RunFrames(1);
  EXPECT_EQ(_scene->PlayerHp(), hp - 2);
  EXPECT_EQ(_scene->GetState(), State::Playing);
}

}  // namespace
