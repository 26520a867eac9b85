// Stage 1's first section played headless through touches: the axe caught and thrown back beats its
// thrower; a player who never touches the screen loses the section to the axes.
#include <gtest/gtest.h>

#include <vector>

#include "battle/IngameScene.h"
#include "platform/device/Log.h"
#include "platform/templates/SceneLoader.h"
#include "platform/ui/Text.h"
#include "support/BattleFinger.h"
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
    auto* m = Vorn::SceneManagement::SceneManager::BaseInstance();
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
  EXPECT_EQ(scene->GetIngameView()->CounterMarkerVisibleCount(), 1);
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

// Stage 1's third section throws three axes a little apart: a finger that catches whatever comes
// and aims at whoever still stands wins it, whatever the order the turns come in.
TEST_F(TurnBattleTest, AFingerThatCatchesAndAimsWinsASectionOfThree) {
  Platform::Log::Capture log;
  IngameScene* scene = StartStageOne(3);
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->BattleStage()->CountLivingEnemiesInSection(3), 3);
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
            if (const auto enemy = finger.LivingEnemyOnScreen(3)) finger.AimAt(*enemy);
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
      << IngameScene::PhaseName(scene->GetPlayingPhase());
  EXPECT_EQ(scene->GetState(), State::SectionAllBeat) << "hp " << scene->PlayerHp();
  EXPECT_GE(throws, 1);
  EXPECT_FALSE(log.Contains(Platform::Log::Level::Error, ""));
}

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

}  // namespace
