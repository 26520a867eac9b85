// The real-time battle on a shipped stage: the contract with the scene, the two state machines and
// their couplings, the hand's limit of five, the aim's minimum time, the logic's own hit points, the
// order of the end tests and the stage events where they differ from a turn battle's.
#include <gtest/gtest.h>

#include "battle/RealtimeBattleFixture.h"
#include "data/IngameRule.h"
#include "stage/Hostage.h"
#include "stage/Pedestal.h"
#include "stage/StageMeshEvent.h"
#include "weapons/FirstPersonHand.h"

namespace {

using Project::BattleLogicChangeCode;
using Project::RealtimeEnemyBattleLogic;
using Project::StageMeshEvent_OnHitObstacleToEnemy;
using Project::StageMeshEvent_OnHitWeaponToHostage;
using Project::StageMeshEvent_OnHitWeaponToObstacle;
using GroupState = RealtimeEnemyBattleLogic::EnemyGroupState;
using HandState = RealtimeEnemyBattleLogic::HandState;
using State = Project::IngameScene::State;
using Phase = Project::IngameScene::PlayingPhase;
using TurnBattleTestSupport::StandInWeapon;

constexpr glm::vec2 FINGER{200.0f, 300.0f};
// Far up in the sky: a counter throw from there meets nobody.
constexpr glm::vec2 SKY_FINGER{250.0f, 700.0f};

class RealtimeEnemyBattleLogicTest : public RealtimeBattleTestSupport::RealtimeBattleFixture {
 protected:
  void BeatAll(RealtimeEnemyBattleLogic& logic, int groupId) {
    for (Project::Enemy* e : Enemies(groupId))
      logic.OnEnemyBattleStageEvent(StageMeshEvent_OnHitObstacleToEnemy(nullptr, e));
  }
};

// A logic of the contract's own: what the scene calls, in which order.
class CountingLogic final : public Project::BattleLogicBase {
 public:
  using BattleLogicBase::BattleLogicBase;
  int starts = 0, updates = 0, exits = 0;
  int exitOnUpdate = -1;

 protected:
  void OnStart() override { ++starts; }
  void OnUpdate() override {
    if (++updates == exitOnUpdate) ExitLogic(BattleLogicChangeCode::HostageRescueFailed);
  }
  void OnExit() override { ++exits; }
};

TEST(BattleLogicBaseTest, StartsOnTheFirstUpdateAndExitsWithItsCode) {
  const Project::BattleLogicCommonParam common;
  CountingLogic logic(common);
  logic.exitOnUpdate = 3;
  EXPECT_FALSE(logic.IsInitialized());
  for (int i = 0; i < 3; ++i) logic.Update();
  EXPECT_EQ(logic.starts, 1);
  EXPECT_EQ(logic.updates, 3);
  EXPECT_TRUE(logic.HasExited());
  EXPECT_EQ(logic.ChangeCode(), BattleLogicChangeCode::HostageRescueFailed);
  EXPECT_EQ(logic.exits, 0) << "the scene calls Exit, not the logic";
  logic.Exit();
  EXPECT_EQ(logic.exits, 1);
}

TEST_F(RealtimeEnemyBattleLogicTest, TheStartActionHandsTheSectionToALogicThatCountsTheWholeSection) {
  ASSERT_NE(BootHome(), nullptr);
  const int riders = static_cast<int>(Enemies(0).size());
  const int all = static_cast<int>(Enemies(1).size() + Enemies(2).size()) + riders;
  EXPECT_GE(riders, 1) << "the section's rider is still on his parachute";
  _scene->OnStartAction();
  EXPECT_EQ(_scene->GetPlayingPhase(), Phase::EnemyLogic);
  RealtimeEnemyBattleLogic* logic = SceneLogic();
  ASSERT_NE(logic, nullptr);
  EXPECT_FALSE(logic->IsInitialized()) << "it starts on the next frame";
  RunFrames(1);
  EXPECT_TRUE(logic->IsInitialized());
  EXPECT_EQ(logic->EnemyCount(), all);
  EXPECT_EQ(logic->PlayerHp(), _scene->PlayerHp());
  EXPECT_EQ(logic->GetHandState(), HandState::CatchControl);
  EXPECT_EQ(logic->GetEnemyGroupState(), GroupState::Battle) << "group 1 was ordered to attack";
  EXPECT_EQ(logic->WaitWeaponThrowByEnemyCount(), static_cast<int>(Enemies(1).size()));
  EXPECT_TRUE(Stage()->HasStageEventCallback());
  EXPECT_FALSE(View()->GetSectionProgressView()->GetNode()->ActiveSelf());
}

// Every enemy beaten (an explosion, say) before anyone threw: the battle is won on the next update,
// and the scene drops the logic and starts the win in the same frame.
TEST_F(RealtimeEnemyBattleLogicTest, AllBeatenBeforeAnyThrowIsWonOnTheNextFrame) {
  ASSERT_NE(BootHome(), nullptr);
  _scene->OnStartAction();
  RunFrames(1);
  RealtimeEnemyBattleLogic* logic = SceneLogic();
  ASSERT_NE(logic, nullptr);
  for (int group = 0; group <= 2; ++group) BeatAll(*logic, group);
  EXPECT_EQ(logic->EnemyCount(), 0);
  EXPECT_EQ(_scene->GetState(), State::Playing);
  RunFrames(1);
  EXPECT_EQ(_scene->GetBattleLogic(), nullptr);
  EXPECT_EQ(_scene->GetState(), State::SectionAllBeat);
  EXPECT_FALSE(Stage()->HasStageEventCallback()) << "the logic took its event action with it";
}

// While the hand holds caught weapons the next group waits, however long; the throw lets it come.
TEST_F(RealtimeEnemyBattleLogicTest, TheNextGroupWaitsWhileTheHandHoldsWeapons) {
  ASSERT_NE(BootHome(), nullptr);
  RealtimeEnemyBattleLogic* logic = OwnLogic(0.5f);
  Down(FINGER);
  Step(2);
  CatchWeapons(1);
  ASSERT_EQ(logic->WaitWeaponThrowByPlayerCount(), 1);
  ASSERT_EQ(logic->GetHandState(), HandState::CounterControl);
  BeatAll(*logic, 1);
  Step(5 * 60);
  EXPECT_EQ(logic->CurrentGroupId(), 1);
  EXPECT_EQ(logic->GetEnemyGroupState(), GroupState::Battle);
  Up();
  EXPECT_TRUE(RunUntilLogic([&] { return logic->CurrentGroupId() == 2; }, 120));
}

// A throw still in the air, nothing else pending: the next group attacks the section's wait after
// the release, before the weapon has landed.
TEST_F(RealtimeEnemyBattleLogicTest, WithAThrowInTheAirTheGroupsRotateTheSectionsWaitAfterTheRelease) {
  ASSERT_NE(BootHome(), nullptr);
  RealtimeEnemyBattleLogic* logic = OwnLogic(0.5f);
  Down(SKY_FINGER);
  Step(1);
  CatchWeapons(1);
  BeatAll(*logic, 1);
  Step(20);  // an aim of the first throw's minimum time
  Up();
  ASSERT_TRUE(RunUntilLogic([&] { return logic->WaitWeaponHitCount() > 0; }, 60)) << "the hand let go";
  int frames = 0;
  while (logic->CurrentGroupId() == 1 && frames < 120) {
    Step(1);
    ++frames;
  }
  EXPECT_EQ(logic->CurrentGroupId(), 2);
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 0.5f, 2.5f / 60.0f);
  EXPECT_GT(logic->WaitWeaponHitCount(), 0) << "the weapon is still flying";
}

// The aim's timer adds up every aim of the battle and is never reset: the first aim must last its
// minimum, every later one is done at its first release.
TEST_F(RealtimeEnemyBattleLogicTest, OnlyTheBattlesFirstAimHasAMinimumTime) {
  ASSERT_NE(BootHome(), nullptr);
  RealtimeEnemyBattleLogic* logic = OwnLogic();
  Down(SKY_FINGER);
  Step(1);
  CatchWeapons(1);
  Up();
  Step(1);
  EXPECT_EQ(logic->GetHandState(), HandState::CounterControl) << "too quick: the markers stay";
  EXPECT_GE(logic->CounterControlTimer(), Project::IngameRule::COUNTER_CONTROL_MINIMUM_DRAG_TIME);
  Down(SKY_FINGER);
  Step(1);
  Up();
  Step(1);
  EXPECT_EQ(logic->GetHandState(), HandState::CounterPlay) << "the next release throws";
  ASSERT_TRUE(RunUntilLogic([&] { return logic->GetHandState() == HandState::CatchControl; }, 120));
  const float timer = logic->CounterControlTimer();
  Down(SKY_FINGER);
  Step(1);
  CatchWeapons(1);
  Up();
  Step(1);
  EXPECT_EQ(logic->GetHandState(), HandState::CounterPlay) << "the second aim is done at once";
  EXPECT_GT(logic->CounterControlTimer(), timer);
}

// The hand holds five: a sixth weapon caught then is stopped (it will hurt nobody) and thrown away.
// The limit is what is held, so after a throw the hand takes five again.
TEST_F(RealtimeEnemyBattleLogicTest, TheHandHoldsFiveAndASixthCatchIsThrownAway) {
  ASSERT_NE(BootHome(), nullptr);
  RealtimeEnemyBattleLogic* logic = OwnLogic();
  Down(SKY_FINGER);
  Step(1);
  std::vector<StandInWeapon*> weapons = CatchWeapons(6);
  Platform::Ref<StandInWeapon> sixth(weapons.back());
  EXPECT_EQ(logic->WaitWeaponThrowByPlayerCount(), 5);
  EXPECT_EQ(_scene->RightFPHand()->CountWeapons(), 5);
  EXPECT_EQ(View()->Markers().CounterMarkerVisibleCount(), 5);
  for (StandInWeapon* w : weapons) EXPECT_EQ(w->ShootState(), Project::WeaponBase::ShootStateType::Stopped);
  RunFrames(1);
  EXPECT_FALSE(sixth) << "the sixth is destroyed";
  Step(20);  // an aim of the first throw's minimum time
  Up();
  ASSERT_TRUE(RunUntilLogic([&] { return logic->GetHandState() == HandState::CatchControl; }, 120));
  Down(SKY_FINGER);
  Step(1);
  CatchWeapons(5);
  EXPECT_EQ(logic->WaitWeaponThrowByPlayerCount(), 5);
}

// Arrived weapons cost the logic's own hit points, one each; the scene's are left alone.
TEST_F(RealtimeEnemyBattleLogicTest, ArrivalsCostTheLogicsOwnHitPoints) {
  ASSERT_NE(BootHome(), nullptr);
  RealtimeEnemyBattleLogic* logic = OwnLogic();
  Step(1);
  EnemyWeapon(Enemies(1)[0], {0.0f, 50.0f, 0.0f}, 0.0f);
  EnemyWeapon(Enemies(1)[1], {0.0f, 50.0f, 0.0f}, 0.0f);
  Step(1);
  EXPECT_EQ(logic->PlayerHp(), 1);
  EXPECT_EQ(_scene->PlayerHp(), 3);
  EXPECT_TRUE(View()->IsDamageEffectPlaying());
  EXPECT_FALSE(logic->HasExited());
}

// Hit points are tested first: the last one lost and a hostage hit in the same frame is a catch
// failure; a hostage hit alone loses the rescue.
struct EndCase {
  const char* name;
  int hp;
  bool hostageHit;
  bool exits;
  BattleLogicChangeCode code;
};

class RealtimeEndTest : public RealtimeBattleTestSupport::RealtimeBattleFixture,
                        public ::testing::WithParamInterface<EndCase> {};

TEST_P(RealtimeEndTest, HitPointsFirstThenHostagesThenEnemies) {
  const EndCase c = GetParam();
  ASSERT_NE(BootHome(), nullptr);
  RealtimeEnemyBattleLogic* logic = OwnLogic(30.0f, c.hp);
  Step(1);
  EnemyWeapon(Enemies(1)[0], {0.0f, 50.0f, 0.0f}, 0.0f);
  if (c.hostageHit) {
    ASSERT_FALSE(Stage()->Hostages().empty());
    logic->OnEnemyBattleStageEvent(
        StageMeshEvent_OnHitWeaponToHostage(PlayerWeapon(), Stage()->Hostages().front().Get(), nullptr));
    EXPECT_FALSE(logic->HasExited()) << "the end test decides";
  }
  Step(1);
  EXPECT_EQ(logic->HasExited(), c.exits);
  if (c.exits) {
    EXPECT_EQ(logic->ChangeCode(), c.code);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EndTests, RealtimeEndTest,
    ::testing::Values(EndCase{"LastHitPointAndHostage", 1, true, true, BattleLogicChangeCode::CatchFailed},
                      EndCase{"HostageOnly", 3, true, true, BattleLogicChangeCode::HostageRescueFailed},
                      EndCase{"LastHitPoint", 1, false, true, BattleLogicChangeCode::CatchFailed},
                      EndCase{"Neither", 2, false, false, BattleLogicChangeCode::TurnEnemyBattle}),
    [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

// A toppling pedestal makes the next group wait up to three seconds, not slowed by slow motion.
TEST_F(RealtimeEnemyBattleLogicTest, APedestalHitWaitsThreeSecondsWhateverTheTimeScale) {
  ASSERT_NE(BootHome(14, 2), nullptr);
  Project::Pedestal* pedestal = nullptr;
  for (const auto& ref : Stage()->AllObstacles())
    if (auto* p = dynamic_cast<Project::Pedestal*>(ref.Get())) pedestal = p;
  ASSERT_NE(pedestal, nullptr);
  RealtimeEnemyBattleLogic* logic = OwnLogic();
  Step(1);
  _scene->SetTimeScale(0.25f);
  logic->OnEnemyBattleStageEvent(StageMeshEvent_OnHitWeaponToObstacle(PlayerWeapon(), pedestal));
  EXPECT_FLOAT_EQ(logic->FinishWaitTimer(), 3.0f);
}

// A kill brings the group's next throw forward and lengthens the settling; an enemy of another
// section does not count towards the end.
TEST_F(RealtimeEnemyBattleLogicTest, OnlyTheSectionsOwnKillsCount) {
  ASSERT_NE(BootHome(), nullptr);
  RealtimeEnemyBattleLogic* logic = OwnLogic();
  Step(1);
  const int before = logic->EnemyCount();
  logic->OnEnemyBattleStageEvent(StageMeshEvent_OnHitObstacleToEnemy(nullptr, Enemies(1)[0]));
  EXPECT_EQ(logic->EnemyCount(), before - 1);
  EXPECT_FLOAT_EQ(logic->FinishWaitTimer(), 0.35f);
  Project::Enemy* stranger = nullptr;
  for (const auto& ref : Stage()->AllEnemies())
    if (Project::Enemy* e = ref.Get(); e && e->SectionId() == 3) stranger = e;
  ASSERT_NE(stranger, nullptr);
  logic->OnEnemyBattleStageEvent(StageMeshEvent_OnHitObstacleToEnemy(nullptr, stranger));
  EXPECT_EQ(logic->EnemyCount(), before - 1);
}

}  // namespace
