// Stage 1's first section played headless through touches: the axe caught and thrown back beats its
// thrower; a player who never touches the screen loses the section to the axes.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "battle/IngameScene.h"
#include "platform/device/Log.h"
#include "platform/templates/SceneLoader.h"
#include "platform/ui/Text.h"
#include "stage/Hostage.h"
#include "stage/Player.h"
#include "stage/StageMesh.h"
#include "support/BattleFinger.h"
#include "support/CaseNames.h"
#include "support/GameFixture.h"
#include "vorn/scene/SceneManager.h"
#include "weapons/FirstPersonHand.h"

namespace {

using Project::IngameScene;
using State = IngameScene::State;
using Phase = IngameScene::PlayingPhase;

class TurnBattleTest : public TestSupport::GameFixture {
 protected:
  IngameScene* Ingame() {
    auto* m = Vorn::SceneManagement::SceneManager::Instance();
    return m ? dynamic_cast<IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
  }
  // On stage 1, past the home screen.
  IngameScene* StartStageOne(int sectionId = 1, int stageId = 1) {
    IngameScene::SetDeveloperStart(stageId, sectionId);
    Platform::SceneLoader::LoadSceneNow("Boot");
    if (!RunUntil([&] { return Ingame() && Ingame()->IsLoadFinished(); }, 600)) return nullptr;
    Ingame()->OnStartAction();
    return Ingame();
  }
};

TEST_F(TurnBattleTest, TheCaughtAxeThrownBackBeatsItsThrower) {
  Platform::Log::Capture log;
  IngameScene* scene = StartStageOne();
  ASSERT_NE(scene, nullptr);
  TestSupport::BattleFinger finger(scene);

  // Catch: the finger goes down under the axe and keeps the marker on it until it is taken.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (scene->GetPlayingPhase() == Phase::CatchPlay || scene->GetPlayingPhase() == Phase::CounterControl)
          return true;
        finger.ChaseWeapon();
        return false;
      },
      600))
      << IngameScene::PhaseName(scene->GetPlayingPhase());
  EXPECT_EQ(scene->GetEnemyBattleData().weaponCatchFinishedCount, 1);
  EXPECT_EQ(scene->GetIngameView()->Markers().CounterMarkerVisibleCount(), 1);
  ASSERT_NE(scene->RightFPHand(), nullptr);
  EXPECT_EQ(scene->RightFPHand()->CountWeapons(), 1);
  EXPECT_EQ(scene->PlayerHp(), scene->PlayerMaxHp());

  // Aim: the finger swings counter marker 0 onto the thrower, holds a little, lets go.
  const auto enemy = finger.LivingEnemyOnScreen(1);
  ASSERT_TRUE(enemy.has_value());
  ASSERT_TRUE(RunUntil(
      [&] {
        if (scene->GetPlayingPhase() == Phase::CounterControl && scene->OutlineRaycastHitExists(0) &&
            scene->CounterControlTimer() >= 0.35f)
          return true;
        finger.AimAt(*enemy);
        return false;
      },
      120));
  finger.Up();
  ASSERT_TRUE(RunUntil([&] { return scene->GetPlayingPhase() == Phase::CounterPlay; }, 10));

  // The throw lands, the thrower falls, and with nobody left the section is won once the stage has
  // settled: 0.1 s, and a quarter second for the beaten thrower.
  int landedFrame = -1, frame = 0;
  bool thrown = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        ++frame;
        const int inFlight = scene->GetEnemyBattleData().waitWeaponHitCount;
        thrown = thrown || inFlight > 0;
        if (thrown && landedFrame < 0 && inFlight == 0) landedFrame = frame;
        return scene->GetState() != State::Playing;
      },
      600))
      << IngameScene::PhaseName(scene->GetPlayingPhase());
  ASSERT_GE(landedFrame, 0);
  EXPECT_NEAR(static_cast<float>(frame - landedFrame) / 60.0f, 0.35f, 2.5f / 60.0f);
  EXPECT_EQ(scene->GetState(), State::SectionAllBeat);
  EXPECT_EQ(scene->BattleStage()->CountLivingEnemiesInSection(1), 0);
  EXPECT_EQ(scene->PlayerHp(), scene->PlayerMaxHp());
  EXPECT_FALSE(log.Contains(Platform::Log::Level::Warning, "")) << "no warning in a clean play";
}

// A finger that catches whatever comes and aims at whoever of the group in play still stands wins
// the section: three axes a little apart (stage 1, section 3), an enemy off the centre line (stage 2,
// section 2), two groups in turn (stage 17), two groups and a rider who lands and joins (stage 13).
struct SectionCase {
  int stageId;
  int sectionId;
  friend void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << "stage " << c.stageId << " section " << c.sectionId;
  }
};
class TurnBattleSectionTest : public TurnBattleTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(TurnBattleSectionTest, AFingerThatCatchesAndAimsWinsTheSection) {
  const SectionCase& c = GetParam();
  Platform::Log::Capture log;
  IngameScene* scene = StartStageOne(c.sectionId, c.stageId);
  ASSERT_NE(scene, nullptr);
  ASSERT_GT(scene->BattleStage()->CountLivingEnemiesInSection(c.sectionId), 0);
  TestSupport::BattleFinger finger(scene);
  int throws = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (scene->GetState() != State::Playing) return true;
        switch (scene->GetPlayingPhase()) {
          case Phase::CatchControl:
          case Phase::CatchPlay:
            if (!finger.ChaseWeapon() && finger.IsDown() && scene->GetPlayingPhase() == Phase::CatchControl)
              finger.Up();
            break;
          case Phase::CounterControl:
            if (!finger.IsDown()) break;
            if (const auto enemy = finger.LivingEnemyOnScreen(c.sectionId, scene->CurrentGroupId()))
              finger.AimAt(*enemy);
            if (scene->OutlineRaycastHitExists(0) && scene->CounterControlTimer() >= 0.35f) {
              finger.Up();
              ++throws;
            }
            break;
          default:
            if (finger.IsDown() && scene->GetPlayingPhase() != Phase::ToNextGroup) finger.Up();
            break;
        }
        return false;
      },
      60 * 90))
      << IngameScene::PhaseName(scene->GetPlayingPhase()) << " group " << scene->CurrentGroupId();
  EXPECT_EQ(scene->GetState(), State::SectionAllBeat) << "hit points left " << scene->PlayerHp();
  EXPECT_EQ(scene->BattleStage()->CountLivingEnemiesInSection(c.sectionId), 0);
  EXPECT_GE(throws, 1);
  EXPECT_FALSE(log.Contains(Platform::Log::Level::Error, ""));
}

INSTANTIATE_TEST_SUITE_P(Sections, TurnBattleSectionTest,
                         ::testing::Values(SectionCase{1, 3}, SectionCase{2, 2}, SectionCase{17, 1},
                                           SectionCase{13, 1}),
                         TestSupport::CaseName());

TEST_F(TurnBattleTest, WithoutATouchTheAxesTakeEveryHitPointAndTheCatchFails) {
  IngameScene* scene = StartStageOne();
  ASSERT_NE(scene, nullptr);
  const int maxHp = scene->PlayerMaxHp();
  ASSERT_GT(maxHp, 0);
  std::vector<int> hps{maxHp};
  ASSERT_TRUE(RunUntil(
      [&] {
        if (scene->PlayerHp() != hps.back()) hps.push_back(scene->PlayerHp());
        return scene->GetState() == State::CatchFailed;
      },
      60 * 60))
      << IngameScene::StateName(scene->GetState()) << " / " << IngameScene::PhaseName(scene->GetPlayingPhase());
  // One hit point per axe: the fall from full came one step at a time.
  std::vector<int> expected;
  for (int hp = maxHp; hp >= 0; --hp) expected.push_back(hp);
  EXPECT_EQ(hps, expected);
  // The failure clears the screen at once: no telop, no hands, slow motion gone.
  EXPECT_FALSE(scene->GetIngameView()->CatchTheArrowText()->GetNode()->ActiveInHierarchy());
  EXPECT_FALSE(scene->RightFPHand()->GetNode()->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(scene->LocalTimeScale(), 1.0f);

  // The camera swings round behind the player, the axes still in the air are gone, he falls, and the
  // camera goes on circling him.
  EXPECT_TRUE(RunUntil([&] { return scene->GetState() == State::LoseResult; }, 60));
  EXPECT_NEAR(scene->CurrCameraRotationDegree(), -86.0f, 1.0f);
  EXPECT_EQ(scene->BattleStage()->CountEnemyShootWeapons(1, 1), 0);
  RunFrames(30);
  EXPECT_NEAR(scene->CurrCameraRotationDegree(), -86.0f + 40.0f * 0.5f, 2.0f);
  const glm::vec3 player = scene->GetPlayer()->GetNode()->Position();
  const glm::vec3 camera = scene->GetCameraFader()->Camera()->GetNode()->Position();
  EXPECT_NEAR(glm::distance(glm::vec2(camera.x, camera.z), glm::vec2(player.x, player.z)), 3.0f, 0.5f);
}

// A hostage stands among stage 4's first enemies: a weapon thrown back at him ends the section at once.
TEST_F(TurnBattleTest, AThrowThatHitsAHostageFailsTheRescue) {
  IngameScene* scene = StartStageOne(1, 4);
  ASSERT_NE(scene, nullptr);
  auto* stage = dynamic_cast<Project::StageMesh*>(scene->BattleStage());
  ASSERT_NE(stage, nullptr);
  const Project::Hostage* hostage = nullptr;
  for (const auto& h : stage->Hostages())
    if (h && h->SectionId() == 1) hostage = h.Get();
  ASSERT_NE(hostage, nullptr) << "stage 4's first section has a hostage";
  // Once the battle listens for its events, the player's weapon goes straight for the hostage's chest.
  ASSERT_TRUE(RunUntil([&] { return scene->GetPlayingPhase() == Phase::CatchControl; }, 600));
  const glm::vec3 chest = scene->GetPlayer()->GetNode()->Position() + glm::vec3(0.0f, 1.2f, 0.0f);
  const glm::vec3 target = hostage->GetNode()->Position() + glm::vec3(0.0f, 1.0f, 0.0f);
  Platform::Log::Capture log;
  stage->StartShootFromPlayer(1, {1}, {Platform::Ray{chest, glm::normalize(target - chest)}});
  ASSERT_TRUE(RunUntil([&] { return scene->GetState() == State::LoseResult; }, 120))
      << IngameScene::StateName(scene->GetState());
  // The failed rescue goes on to the lose screen within its own frame.
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Info, "In-game state HostageRescueFailed"));
  EXPECT_FLOAT_EQ(scene->LocalTimeScale(), 1.0f);
  EXPECT_EQ(stage->CountEnemyShootWeapons(1, scene->CurrentGroupId()), 0) << "the group's weapons are gone";
}

}  // namespace
