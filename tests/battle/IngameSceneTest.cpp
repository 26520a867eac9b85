// The in-game state machine on a stage of the test's own: start actions, group rotation, battle
// logic hand-over and the guards of the result and failure states.
#include <gtest/gtest.h>

#include <map>

#include "battle/IngameScene.h"
#include "battle/RealtimeEnemyBattleLogic.h"
#include "data/remote/FirebaseController.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/routine/RoutineScheduler.h"
#include "support/GameFixture.h"
#include "support/QuietBattleStage.h"
#include "vorn/scene/SceneManager.h"

namespace {

using Project::IngameScene;
using State = IngameScene::State;
using Phase = IngameScene::PlayingPhase;

// Living enemies by (section, group); group 0 holds enemies not yet in a group.
class FakeStage : public Platform::Component, public TestSupport::QuietBattleStage {
 public:
  std::map<std::pair<int, int>, int> living;
  std::map<int, Project::StageSectionData> sections;
  std::map<int, bool> boss;
  int sectionCount = 3;
  bool joinNow = false;
  // Starts at a value no test expects, so reading 1 later proves that the scene really called
  // SetTimeScale.
  float timeScale = -1.0f;

  // A section without an entry gives a null pointer, as opposed to default data; a test that needs
  // a battle version writes sections[1] first, which creates the entry.
  const Project::StageSectionData* GetSectionData(int s) const override {
    auto it = sections.find(s);
    return it == sections.end() ? nullptr : &it->second;
  }
  int GetSectionNumber() const override { return sectionCount; }
  bool ContainsBoss(int s) const override { return boss.count(s) && boss.at(s); }
  // The search starts at the group after g, wraps inside 1 to 8 and tries g itself last. From g =
  // 1, step 1 gives (1 + 0) % 8 + 1 = 2 and step 8 gives (1 + 7) % 8 + 1 = 1; from g = 0 it starts
  // at group 1. Group 0 is not a candidate, so a result of 0 means that no group has a living
  // enemy, even if unassigned ones remain.
  int RotateGroupId(int s, int g) const override {
    for (int step = 1; step <= 8; ++step) {
      const int next = (g + step - 1) % 8 + 1;
      if (CountLivingEnemies(s, next) > 0) return next;
    }
    return 0;
  }
  int CountLivingEnemies(int s, int g) const override {
    auto it = living.find({s, g});
    return it == living.end() ? 0 : it->second;
  }
  // Group 0 counts here although RotateGroupId passes over it. That difference lets a scene tell
  // "nobody to fight yet" from "section beaten".
  int CountLivingEnemiesInSection(int s) const override {
    int n = 0;
    for (auto& [k, v] : living) n += k.first == s ? v : 0;
    return n;
  }
  // Until a test sets joinNow, the waiting enemies stay in group 0. After that each call moves
  // them into group 2 of section 1, adding to whoever is there, and reports true even when nobody
  // was waiting.
  bool CheckAndJoinNewEnemies() override {
    if (!joinNow) return false;
    living[{1, 2}] += living[{1, 0}];
    living[{1, 0}] = 0;
    return true;
  }
  int CountEnemyShootWeapons(int, int) const override { return 0; }
  void SetTimeScale(float t) override { timeScale = t; }
};

class IngameSceneTest : public TestSupport::GameFixture {
 protected:
  // An in-game scene brought to Home on the given stage.
  IngameScene* StartAtHome(FakeStage*& stage) {
    if (!Project::FirebaseController::Instance())  // the boot scene carries it in the game
      Platform::Node::Create("FirebaseController")->AddComponent<Project::FirebaseController>();
    Platform::Node* root = Platform::Node::Create("Ingame");
    stage = Platform::Node::Create("Stage", root)->AddComponent<FakeStage>();
    auto* scene = root->AddComponent<IngameScene>();
    scene->SetBattleStage(stage);
    // A later scene of the same test becomes the primary scene the way a scene change makes it one.
    auto* manager = Vorn::SceneManagement::SceneManager::Instance();
    if (manager && manager->CurrentPrimaryScene() != scene) manager->Initialize(scene);
    return scene;
  }
  bool ReachHome(IngameScene* scene) {
    return RunUntil([&] { return scene->GetState() == State::Home; });
  }
};

TEST_F(IngameSceneTest, StartActionPicksTheSectionsBattle) {
  struct Case {
    const char* name;
    bool boss;
    int battleVersion;
    Phase expected;
  };
  for (const Case& c : {Case{"boss", true, 1, Phase::BossIntro}, Case{"realtime", false, 2, Phase::EnemyLogic},
                        Case{"turn", false, 1, Phase::EnemyIntro}}) {
    FakeStage* stage = nullptr;
    IngameScene* scene = StartAtHome(stage);
    stage->boss[1] = c.boss;
    stage->sections[1]._battleVersion = c.battleVersion;
    stage->living[{1, 1}] = 2;
    ASSERT_TRUE(ReachHome(scene)) << c.name;
    scene->ChangeSection(1, IngameScene::ENTER_IN_PLACE);
    scene->OnStartAction();
    EXPECT_EQ(scene->GetState(), State::Playing) << c.name;
    EXPECT_EQ(scene->GetPlayingPhase(), c.expected) << c.name;
    EXPECT_EQ(dynamic_cast<Project::RealtimeEnemyBattleLogic*>(scene->GetBattleLogic()) != nullptr,
              c.expected == Phase::EnemyLogic)
        << c.name;
    Platform::DestroyImmediate(scene->GetNode());
  }
}

// With group 1 beaten, the section still holds two enemies in group 0. The scene must neither pick
// a group nor declare a win until they join, and must win once the section is truly empty.
TEST_F(IngameSceneTest, RotationWaitsForUnassignedEnemiesThenWinsWhenNoneAreLeft) {
  FakeStage* stage = nullptr;
  IngameScene* scene = StartAtHome(stage);
  stage->living[{1, 1}] = 1;
  ASSERT_TRUE(ReachHome(scene));
  scene->OnStartAction();
  stage->living[{1, 1}] = 0;  // the group is beaten
  stage->living[{1, 0}] = 2;  // a parachute is still bringing two more
  scene->ChangePhaseToNextGroup(false);
  // Several frames, to show that the scene keeps waiting and doesn't give up after one failed
  // attempt to join.
  RunFrames(10);
  EXPECT_EQ(scene->GetPlayingPhase(), Phase::ToNextGroup);
  EXPECT_EQ(scene->CurrentGroupId(), 0);
  // The next join moves the two enemies into group 2, which the rotation then finds. The enemy
  // count of 2 checked below is the 0 + 2 added there.
  stage->joinNow = true;
  RunFrames(2);
  EXPECT_EQ(scene->CurrentGroupId(), 2);
  EXPECT_EQ(scene->GetPlayingPhase(), Phase::EnemyIntro);
  EXPECT_EQ(scene->GetEnemyBattleData().enemyCount, 2);

  // Clears group 0 as well, so nothing is left to wait for: the win is expected from the call
  // itself, with no frame in between.
  stage->living.clear();
  scene->ChangePhaseToNextGroup(false);
  EXPECT_EQ(scene->GetState(), State::SectionAllBeat);
}

TEST_F(IngameSceneTest, AnExitedLogicIsReplacedWithinTheSameUpdate) {
  FakeStage* stage = nullptr;
  IngameScene* scene = StartAtHome(stage);
  stage->sections[1]._battleVersion = 2;
  ASSERT_TRUE(ReachHome(scene));
  scene->ChangeSection(1, IngameScene::ENTER_IN_PLACE);
  scene->OnStartAction();  // no enemy in the section: the logic ends at its first update
  ASSERT_NE(scene->GetBattleLogic(), nullptr);
  _engine.RunFrame();
  EXPECT_EQ(scene->GetBattleLogic(), nullptr);
  EXPECT_EQ(scene->GetState(), State::SectionAllBeat);
}

TEST_F(IngameSceneTest, FailuresRestoreTimeScaleAndEndInTheLoseResult) {
  for (bool hostage : {false, true}) {
    FakeStage* stage = nullptr;
    IngameScene* scene = StartAtHome(stage);
    stage->living[{1, 1}] = 1;
    ASSERT_TRUE(ReachHome(scene));
    scene->OnStartAction();
    scene->SetTimeScale(0.25f);
    if (hostage)
      scene->ChangeStateToHostageRescueFailed();
    else
      scene->ChangeStateToCatchFailed();
    // Checked before another frame runs, so the failure call itself has to put both the scene's
    // and the stage's scale back from slow motion.
    EXPECT_FLOAT_EQ(scene->LocalTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(stage->timeScale, 1.0f);
    // The hostage failure shows the lose screen at once; the catch failure after its camera swing.
    if (hostage) {
      EXPECT_EQ(scene->GetState(), State::LoseResult);
    }
    EXPECT_TRUE(RunUntil([&] { return scene->GetState() == State::LoseResult; }, 30))
        << (hostage ? "hostage" : "catch");
    Platform::DestroyImmediate(scene->GetNode());
  }
}

// Whatever battle fights it, a section still undecided two minutes after it began is named once, as a
// warning (a player who keeps missing is no fault), and play goes on.
TEST_F(IngameSceneTest, ASectionStillUndecidedAfterTwoMinutesIsReportedOnce) {
  struct Case {
    const char* name;
    bool boss;
    int battleVersion;
    const char* says;
  };
  // An enemy that never throws (the fake stage has none to throw). The fake stage has no boss to
  // fight, so a boss section hands over to its enemies at once: the watch must still have started
  // with the section, not with the battle that took it over.
  for (const Case& c : {Case{"turn", false, 1, "turn battle"}, Case{"realtime", false, 2, "real-time battle"},
                        Case{"boss", true, 1, "battle, phase"}}) {
    FakeStage* stage = nullptr;
    IngameScene* scene = StartAtHome(stage);
    stage->living[{1, 1}] = 1;
    stage->boss[1] = c.boss;
    stage->sections[1]._battleVersion = c.battleVersion;
    ASSERT_TRUE(ReachHome(scene)) << c.name;
    Platform::Log::Capture log;
    scene->OnStartAction();
    const auto warnings = [&] {
      size_t n = 0;
      for (const auto& e : log.Entries())
        n += e.level == Platform::Log::Level::Warning && e.text.find("still not decided") != std::string::npos;
      return n;
    };
    RunFrames(static_cast<int>(IngameScene::SECTION_STUCK_SECONDS * 60.0f) - 60);
    EXPECT_EQ(warnings(), 0u) << c.name;
    RunFrames(600);
    EXPECT_EQ(warnings(), 1u) << c.name;
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "Stage 1 section 1: still not decided")) << c.name;
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, c.says)) << c.name;
    EXPECT_FALSE(log.Contains(Platform::Log::Level::Error, "still not decided")) << c.name;
    EXPECT_EQ(scene->GetState(), State::Playing) << c.name << ": reported, not forced";
    Platform::DestroyImmediate(scene->GetNode());
  }
}

TEST_F(IngameSceneTest, PhaseRoutinesEndOnceTheStateIsNoLongerPlaying) {
  FakeStage* stage = nullptr;
  IngameScene* scene = StartAtHome(stage);
  stage->living[{1, 1}] = 1;
  ASSERT_TRUE(ReachHome(scene));
  scene->OnStartAction();
  scene->ChangePhaseToCatchControl();
  // The baseline is taken while the catch phase is running. Other routines may be counted in it,
  // which is why the later check asks for fewer and not for an exact number.
  const size_t running = _engine.GetWorld().Routines().RunningCount();
  scene->ChangeStateToAllBeat();
  // Gives the routine frames in which to notice the new state and end.
  RunFrames(2);
  EXPECT_LT(_engine.GetWorld().Routines().RunningCount(), running) << "the catch routine ended itself";
  EXPECT_EQ(scene->GetState(), State::SectionAllBeat);
}

}  // namespace
