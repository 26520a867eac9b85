// What the turn battle makes of stage events, on a stage with two-hit enemies, a pedestal and a
// hostage: damage once per throw, a penetrating weapon counted once, the settling time a toppling
// pedestal asks for, and the first hostage hit losing the section.
#include <gtest/gtest.h>

#include "battle/TurnBattleFixture.h"
#include "stage/Hostage.h"
#include "stage/Pedestal.h"
#include "stage/StageMeshEvent.h"
#include "support/CaseNames.h"

namespace {

using Project::StageMeshEvent_OnHitObstacleToEnemy;
using Project::StageMeshEvent_OnHitObstacleToHostage;
using Project::StageMeshEvent_OnHitWeaponToEnemy;
using Project::StageMeshEvent_OnHitWeaponToHostage;
using Project::StageMeshEvent_OnHitWeaponToObstacle;
using State = Project::IngameScene::State;
using TurnBattleTestSupport::StandInWeapon;

// Stage 32's first section: a first group of three enemies of three hit points, a hostage, a weight on
// a gantry (a pedestal).
constexpr int STAGE = 32;

class IngameSceneStageEventsTest : public TurnBattleTestSupport::TurnBattleFixture {
 protected:
  // The enemies are authored with three hit points, and the server's default takes one off.
  Project::IngameScene* StartTwoHitStage() {
    SetServerValues(R"({"ENEMY_HP_SUBTRACT_MODIFIER": 1})");
    return StartInCatch(STAGE);
  }
  void Hit(StandInWeapon* weapon, Project::Enemy* enemy) {
    _scene->OnEnemyBattleStageEvent(StageMeshEvent_OnHitWeaponToEnemy(weapon, enemy, nullptr));
  }
  void Spent(StandInWeapon* weapon) {
    _scene->OnEnemyBattleStageEvent(StageMeshEvent_OnHitWeaponToEnemy(weapon, nullptr, nullptr));
  }
  Project::EnemyBattleData& Data() { return _scene->MutableEnemyBattleData(); }
};

TEST_F(IngameSceneStageEventsTest, AThrowDamagesAnEnemyOnceWhateverReachesHim) {
  ASSERT_NE(StartTwoHitStage(), nullptr);
  Project::Enemy* enemy = FirstEnemy();
  ASSERT_EQ(enemy->Hp(), 2);
  Data().waitWeaponHitCount = 3;
  const float timer = Data().finishWaitTimer;

  std::vector<StandInWeapon*> throw3{PlayerWeapon(), PlayerWeapon(), PlayerWeapon()};
  for (StandInWeapon* w : throw3) Hit(w, enemy);
  // An explosion of the same throw spares him too.
  _scene->OnEnemyBattleStageEvent(StageMeshEvent_OnHitObstacleToEnemy(nullptr, enemy));
  EXPECT_EQ(enemy->Hp(), 1);
  EXPECT_FALSE(enemy->IsBeated());
  EXPECT_EQ(Data().waitWeaponHitCount, 0) << "each weapon lands once";
  EXPECT_FLOAT_EQ(Data().finishWaitTimer, timer + 0.25f);
  // The one that hurt him stays in him for good; the others stop and expire.
  EXPECT_TRUE(throw3[0]->lastCancel.stopLifeTimeCount);
  EXPECT_FALSE(throw3[1]->lastCancel.stopLifeTimeCount);
  Hit(throw3[0], enemy);
  EXPECT_EQ(Data().waitWeaponHitCount, 0) << "a weapon already landed is not counted again";

  // The next throw may hurt him again.
  Data().ClearHits();
  const int enemies = Data().enemyCount;
  Hit(PlayerWeapon(), enemy);
  EXPECT_TRUE(enemy->IsBeated());
  EXPECT_EQ(Data().enemyCount, enemies - 1);
}

// An enemy hurt or beaten in his wind-up never throws: the turn stops waiting for his weapon, so
// the turn can end once the others' weapons are dealt with.
TEST_F(IngameSceneStageEventsTest, AThrowStoppedInTheWindUpIsNotWaitedFor) {
  SetServerValues(R"({"ENEMY_HP_SUBTRACT_MODIFIER": 0})");
  ASSERT_NE(Start(STAGE), nullptr);
  const auto enemies = GroupEnemies();
  ASSERT_EQ(enemies.size(), 3u);
  ASSERT_GT(enemies[2]->ShootDelay(), 0.5f);  // the last one throws a second after the first
  RunFrames(3);
  const Project::EnemyBattleData before = _scene->GetEnemyBattleData();
  Hit(PlayerWeapon(), enemies[2]);  // hurt, not beaten
  EXPECT_FALSE(enemies[2]->IsBeated());
  EXPECT_EQ(_scene->GetEnemyBattleData().waitWeaponThrowCount, before.waitWeaponThrowCount - 1);
  EXPECT_EQ(_scene->GetEnemyBattleData().waitWeaponCatchCount, before.waitWeaponCatchCount - 1);
  Data().ClearHits();
  enemies[1]->AddDamageInfinity(nullptr);  // beaten in the wind-up, outside any throw
  EXPECT_EQ(_scene->GetEnemyBattleData().waitWeaponCatchCount, before.waitWeaponCatchCount - 2);
  // The first thrower's axe is all that comes; once it has landed the turn goes on, the group
  // throws again, and an untouched screen loses the section in the end instead of hanging.
  EXPECT_TRUE(RunUntil([&] { return _scene->GetState() == State::CatchFailed; }, 60 * 60))
      << Project::IngameScene::PhaseName(_scene->GetPlayingPhase());
}

TEST_F(IngameSceneStageEventsTest, APenetratingWeaponHurtsEveryoneOnItsWayAndLandsOnce) {
  ASSERT_NE(StartTwoHitStage(), nullptr);
  const auto enemies = GroupEnemies();
  ASSERT_GE(enemies.size(), 2u);
  StandInWeapon* spear = PlayerWeapon();
  spear->SetPenetration(true);
  Data().waitWeaponHitCount = 1;

  Hit(spear, enemies[0]);
  Hit(spear, enemies[1]);
  EXPECT_EQ(enemies[0]->Hp(), 1);
  EXPECT_EQ(enemies[1]->Hp(), 1);
  EXPECT_EQ(Data().waitWeaponHitCount, 1) << "still in flight";
  EXPECT_EQ(spear->cancelCount, 0);
  Spent(spear);
  Spent(spear);
  EXPECT_EQ(Data().waitWeaponHitCount, 0);
  EXPECT_EQ(spear->cancelCount, 1);
}

// A weapon that stopped in an earlier throw and only now runs out of time must not be taken for one
// of the throw in the air, which would then count as landed before it had.
TEST_F(IngameSceneStageEventsTest, ALateExpiryOfAnEarlierThrowIsNotCountedAgain) {
  ASSERT_NE(StartInCatch(STAGE), nullptr);
  StandInWeapon* earlier = PlayerWeapon();
  Data().waitWeaponHitCount = 1;
  Hit(earlier, FirstEnemy());
  ASSERT_EQ(Data().waitWeaponHitCount, 0);
  // The next throw: one weapon in the air.
  Data().ClearHits();
  Data().waitWeaponHitCount = 1;
  StandInWeapon* current = PlayerWeapon();
  Spent(earlier);
  EXPECT_EQ(Data().waitWeaponHitCount, 1);
  Spent(current);
  EXPECT_EQ(Data().waitWeaponHitCount, 0);
}

// A stray weapon that beats an enemy of a group still waiting its turn does not count him among the
// turn's own: the group in play goes on until its own enemies are down.
TEST_F(IngameSceneStageEventsTest, AnEnemyOfAnotherGroupBeatenDoesNotEndTheTurn) {
  ASSERT_NE(StartInCatch(17), nullptr);  // stage 17 fights two groups in its first section
  Project::Enemy* waiting = nullptr;
  for (const auto& ref : Stage()->AllEnemies())
    if (Project::Enemy* e = ref.Get(); e && e->SectionId() == 1 && e->GroupId() == 2) waiting = e;
  ASSERT_NE(waiting, nullptr);
  const int enemies = Data().enemyCount;
  Hit(PlayerWeapon(), waiting);
  _scene->OnEnemyBattleStageEvent(StageMeshEvent_OnHitObstacleToEnemy(nullptr, waiting));
  EXPECT_TRUE(waiting->IsBeated());
  EXPECT_EQ(Data().enemyCount, enemies);
}

TEST_F(IngameSceneStageEventsTest, APedestalHitWaitsThreeSecondsForItsFallAndNoLonger) {
  ASSERT_NE(StartInCatch(STAGE), nullptr);
  Project::Pedestal* pedestal = nullptr;
  for (const auto& ref : Stage()->AllObstacles())
    if (auto* p = dynamic_cast<Project::Pedestal*>(ref.Get()); p && p->SectionId() == 1) pedestal = p;
  ASSERT_NE(pedestal, nullptr);
  for (const float before : {0.1f, 4.0f}) {
    SCOPED_TRACE(before);
    Data().ClearHits();
    Data().finishWaitTimer = before;
    Data().waitWeaponHitCount = 1;
    StandInWeapon* weapon = PlayerWeapon();
    _scene->OnEnemyBattleStageEvent(StageMeshEvent_OnHitWeaponToObstacle(weapon, pedestal));
    _scene->OnEnemyBattleStageEvent(StageMeshEvent_OnHitWeaponToObstacle(weapon, pedestal));
    EXPECT_FLOAT_EQ(Data().finishWaitTimer, 3.0f);
    EXPECT_EQ(Data().waitWeaponHitCount, 0);
    EXPECT_EQ(weapon->cancelCount, 1);
    EXPECT_EQ(weapon->lastCancel.requestDestroyImmediate, pedestal->IsSupporterDestroyed());
    // It lies there until its flight time runs out: weapons heaped on an obstacle would make a turn
    // that goes round dearer every time.
    EXPECT_FALSE(weapon->lastCancel.stopLifeTimeCount);
  }
}

struct HostageCase {
  const char* name;
  bool byWeapon;
  friend void PrintTo(const HostageCase& c, std::ostream* os) { *os << c.name; }
};
class IngameSceneHostageTest : public TurnBattleTestSupport::TurnBattleFixture,
                               public ::testing::WithParamInterface<HostageCase> {};

TEST_P(IngameSceneHostageTest, TheFirstHostageHitLosesTheSectionOnce) {
  ASSERT_NE(StartInCatch(STAGE), nullptr);
  ASSERT_FALSE(Stage()->Hostages().empty());
  Project::Hostage* hostage = Stage()->Hostages()[0].Get();
  StandInWeapon* weapon = PlayerWeapon();
  const auto hit = [&] {
    if (GetParam().byWeapon)
      _scene->OnEnemyBattleStageEvent(StageMeshEvent_OnHitWeaponToHostage(weapon, hostage, nullptr));
    else
      _scene->OnEnemyBattleStageEvent(StageMeshEvent_OnHitObstacleToHostage(nullptr, hostage));
  };
  hit();
  EXPECT_EQ(_scene->GetState(), State::LoseResult);
  EXPECT_EQ(_scene->GetEnemyBattleData().hitHostages.size(), 1u);
  hit();
  RunFrames(3);
  EXPECT_EQ(_scene->GetState(), State::LoseResult);
  EXPECT_EQ(_scene->GetEnemyBattleData().hitHostages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sources, IngameSceneHostageTest,
                         ::testing::Values(HostageCase{"Weapon", true}, HostageCase{"Blast", false}),
                         TestSupport::CaseName());

}  // namespace
