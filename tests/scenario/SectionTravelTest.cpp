// Section travel: the player walks, turns and jumps from a won section to the next, the camera rig
// follows, and only a section entered by travel pays its predecessor's coins and counts as played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "frame/SceneManager.h"
#include "meta/PresentResultRewardView.h"
#include "meta/PresentResultView.h"
#include "persistence/PlayerPrefs.h"
#include "platform/core/Node.h"
#include "platform/sdk/AnalyticsLocalService.h"
#include "platform/templates/SceneLoader.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "stage/Player.h"
#include "stage/StageMesh.h"
#include "support/GameFixture.h"
#include "support/IngameRig.h"
#include "support/JsonLines.h"
#include "support/TempAssets.h"
#include "vorn/scene/SceneManager.h"
#include "weapons/Bow.h"

namespace {

using Project::IngameScene;

// Four sections: a 25-unit walk ahead; a walk to a jump that lands 10 units on, a walk and a turn to
// 30 degrees; a turn towards a place off to the side, the walk and a turn back. One enemy stands in
// each (a stage with an empty section is refused), out of the way.
constexpr const char* TRAVEL_STAGE = R"({
  "name": "TravelStage",
  "components": [{"type": "StageMesh", "_stageSectionDataArray": [
    {"_playerTrans": "Sections/S1"},
    {"_playerTrans": "Sections/S2"},
    {"_playerTrans": "Sections/S3", "_jumpEvent": {"_jumpStartTrans": "Sections/J3a", "_jumpEndTrans": "Sections/J3b"}},
    {"_playerTrans": "Sections/S4"}]}],
  "children": [{"name": "Sections", "children": [
    {"name": "S1", "position": [0, 0, 0]},
    {"name": "S2", "position": [0, 0, 25]},
    {"name": "J3a", "position": [0, 0, 35]},
    {"name": "J3b", "position": [0, 0, 45]},
    {"name": "S3", "position": [0, 0, 50], "rotation": [0, 30, 0]},
    {"name": "S4", "position": [10, 0, 50]}]},
    {"name": "Actors", "children": [
      {"template": "Ingame/Characters/Enemy_002", "name": "E1", "position": [0, 0, 12], "rotation": [0, 180, 0],
       "components": [{"type": "Enemy", "_sectionId": 1, "_groupId": 1}]},
      {"template": "Ingame/Characters/Enemy_002", "name": "E2", "position": [0, 0, 37], "rotation": [0, 180, 0],
       "components": [{"type": "Enemy", "_sectionId": 2, "_groupId": 1}]},
      {"template": "Ingame/Characters/Enemy_002", "name": "E3", "position": [8, 0, 62], "rotation": [0, 210, 0],
       "components": [{"type": "Enemy", "_sectionId": 3, "_groupId": 1}]},
      {"template": "Ingame/Characters/Enemy_002", "name": "E4", "position": [20, 0, 62], "rotation": [0, 180, 0],
       "components": [{"type": "Enemy", "_sectionId": 4, "_groupId": 1}]}]}]
})";

class SectionTravelTest : public TestSupport::GameFixture {
 protected:
  IngameScene* Ingame() {
    auto* m = Vorn::SceneManagement::SceneManager::Instance();
    return m ? dynamic_cast<IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
  }
  Project::CommonData& Data() { return *Project::SceneManager::Instance()->CommonData; }
  bool BootToHome(int stageId, int sectionId = 0) {
    IngameScene::SetDeveloperStart(stageId, sectionId);
    Platform::SceneLoader::LoadSceneNow("Boot");
    return RunUntil([&] { return Ingame() && Ingame()->GetState() == IngameScene::State::Home; }, 400);
  }
  Platform::Node* PlayerNode() { return Ingame()->GetPlayer()->GetNode(); }
  Platform::Node* Rig() { return Ingame()->GetNode()->Find("GameCamera"); }
  // Runs one trip to the section and measures it: frames on the way, the highest point.
  struct Trip {
    int frames = 0;
    float peakY = 0.0f;
  };
  Trip Travel(int sectionId, bool bossCamera = false) {
    Trip trip;
    Ingame()->ChangeSection(sectionId, IngameScene::ENTER_BY_TRAVEL);
    while (Ingame()->IsTravelling() && trip.frames < 2000) {
      RunFrames(1);
      ++trip.frames;
      trip.peakY = std::max(trip.peakY, PlayerNode()->Position().y);
      // The rig rides on the player at its authored offset the whole way (until a boss camera takes over).
      if (!bossCamera) {
        EXPECT_LT(glm::distance(Rig()->Position() - PlayerNode()->Position(), TestSupport::ReadIngameRig().offset),
                  1e-3f);
      }
    }
    return trip;
  }
  // A leg ends on the frame after its timer runs out, a finished leg hands over on the next frame, and
  // the trip starts on the frame after it is asked.
  static void ExpectTakes(const Trip& trip, float seconds, int legs) {
    const int nominal = static_cast<int>(std::lround(seconds * 60.0f));
    EXPECT_GE(trip.frames, nominal);
    EXPECT_LE(trip.frames, nominal + 2 * legs + 2);
  }
  void ExpectStandsOn(const char* placePath) {
    const Platform::Node* place =
        Ingame()->BattleStage() ? static_cast<Project::StageMesh*>(Ingame()->BattleStage())->GetNode()->Find(placePath)
                                : nullptr;
    ASSERT_NE(place, nullptr) << placePath;
    EXPECT_LT(glm::distance(PlayerNode()->Position(), place->Position()), 1e-3f) << placePath;
    EXPECT_GT(std::abs(glm::dot(PlayerNode()->Rotation(), place->Rotation())), 0.99999f) << placePath;
  }
  void TapThroughPresentBox() {
    const Project::PresentResultView* present = Ingame()->GetIngameView()->GetPresentResultView();
    Project::PresentResultRewardView* reward = present ? present->GetRewardView() : nullptr;
    if (reward && reward->GetState() == Project::PresentResultRewardView::State::Finished) reward->BgButton()->Click();
  }
  TestSupport::TempAssets _assets;
};

TEST_F(SectionTravelTest, WalksJumpsAndTurnsTakeTheirTimesAndEndOnTheSectionsPlace) {
  _assets.Write("Ingame/StageMesh/StageMesh_002", TRAVEL_STAGE);
  ASSERT_TRUE(BootToHome(2));
  ExpectStandsOn("Sections/S1");

  // A straight 25-unit walk at 10 units a second, with a head bob that stays small.
  Trip walk = Travel(2);
  ExpectTakes(walk, 2.5f, 1);
  EXPECT_GT(walk.peakY, 0.01f);
  EXPECT_LE(walk.peakY, 0.04f + 1e-4f);
  ExpectStandsOn("Sections/S2");

  // Walk 10 (1 s), jump 10 (always 1 s, 2 units high at its middle), walk 5 (0.5 s), turn (0.5 s).
  Trip jump = Travel(3);
  ExpectTakes(jump, 3.0f, 4);
  EXPECT_NEAR(jump.peakY, 2.0f, 0.01f);
  ExpectStandsOn("Sections/S3");

  // Turn to face the place off to the side, walk 10, turn to the place's own facing: 0.5 + 1 + 0.5.
  Trip turn = Travel(4);
  ExpectTakes(turn, 2.0f, 3);
  ExpectStandsOn("Sections/S4");
}

TEST_F(SectionTravelTest, OnlyTravelCreditsCoinsAndCountsTheSectionAndTheCoinsStopAtTheCap) {
  ASSERT_TRUE(BootToHome(1));
  Project::CommonData& data = Data();
  // Entering the first section after loading pays nothing and counts nothing.
  const int coinsAtHome = data.CoinNumber;
  const int sectionsAtHome = data.TotalSectionNumber;
  EXPECT_EQ(Ingame()->CurrentSectionId(), 1);

  const Project::StageData* first = data.StageDataLoader.Get(1, 1, data.RandomStageMeshId);
  ASSERT_NE(first, nullptr);
  ASSERT_GT(first->coin, 0);
  Travel(2);
  EXPECT_EQ(data.CoinNumber, coinsAtHome + first->coin);
  EXPECT_EQ(data.TotalSectionNumber, sectionsAtHome + 1);
  EXPECT_EQ(data.SectionId, 2);
  // The trip is saved as it starts: a restart resumes at the new section with the coins.
  EXPECT_EQ(PlayerPrefs::GetInt(Project::CommonData::PLAYER_PREFS_KEY_SECTION_ID), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(Project::CommonData::PLAYER_PREFS_KEY_COIN_NUMBER), data.CoinNumber);
  // And the start of the section is logged with the count that now names it.
  const auto events = TestSupport::ReadJsonLines(_dataDir.Dir().string() + "/" +
                                                 std::string(Platform::AnalyticsLocalService::EVENTS_FILE_NAME));
  ASSERT_FALSE(events.empty());
  const auto& last = events.back();
  EXPECT_EQ(last["event"], "stage_start");
  EXPECT_EQ(last["parameters"]["stage_id"], 1);
  EXPECT_EQ(last["parameters"]["section_id"], 2);
  EXPECT_EQ(last["parameters"]["current_stage"], data.TotalSectionNumber);

  data.CoinNumber = Project::IngameRule::COIN_NUMBER_MAX - 10;
  Travel(3);
  EXPECT_EQ(data.CoinNumber, Project::IngameRule::COIN_NUMBER_MAX);
  EXPECT_EQ(data.TotalSectionNumber, sectionsAtHome + 2);
}

// Stage 5 ends with a boss that is fought with the bow from behind the player.
TEST_F(SectionTravelTest, ARapidFireBossSectionArmsTheBowAtOnceOrWhenTheArrowIsPickedUp) {
  ASSERT_TRUE(BootToHome(5, 3));
  auto* stage = dynamic_cast<Project::StageMesh*>(Ingame()->BattleStage());
  ASSERT_NE(stage, nullptr);
  const int bossSection = 4;
  ASSERT_EQ(stage->GetSectionNumber(), bossSection);
  ASSERT_TRUE(stage->ContainsBoss(bossSection));
  ASSERT_EQ(Ingame()->GetBossBattleType(), Project::BossBattleType::RapidFire);
  Project::Character* body = Ingame()->GetPlayer()->GetCharacter();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->IsMeshVisible());

  // Travelling in: the bow comes with the arrow lying on the way.
  EXPECT_EQ(body->EquippedLeftWeapon(), nullptr);
  Travel(bossSection, true);
  EXPECT_NE(body->EquippedLeftWeapon(), nullptr);
  EXPECT_TRUE(body->IsMeshVisible());
}

TEST_F(SectionTravelTest, StartingOnARapidFireBossSectionArmsTheBowAndPlacesTheBossCamera) {
  ASSERT_TRUE(BootToHome(5, 4));
  auto* stage = dynamic_cast<Project::StageMesh*>(Ingame()->BattleStage());
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(stage->ContainsBoss(Ingame()->CurrentSectionId())) << "stage 5's section 4 is its boss section";
  const Project::Character* body = Ingame()->GetPlayer()->GetCharacter();
  EXPECT_NE(body->EquippedLeftWeapon(), nullptr);
  EXPECT_TRUE(body->IsMeshVisible());
  const Vorn::TransformDataPR boss = Ingame()->CalcCameraTrans(true);
  EXPECT_LT(glm::distance(Rig()->Position(), boss.position), 1e-4f);
}

// The whole stage, its battles won by a helper that beats every enemy of the section in play: the
// game travels from section to section and ends on the stage's result.
TEST_F(SectionTravelTest, BeatingEachSectionsEnemiesCarriesTheGameThroughStageOneToItsResult) {
  ASSERT_TRUE(BootToHome(1));
  auto* stage = dynamic_cast<Project::StageMesh*>(Ingame()->BattleStage());
  ASSERT_NE(stage, nullptr);
  const int sections = stage->GetSectionNumber();
  ASSERT_GE(sections, 2);
  Ingame()->OnStartAction();
  std::vector<int> entered{Ingame()->CurrentSectionId()};
  const bool finished = RunUntil(
      [&] {
        if (Ingame()->CurrentSectionId() != entered.back()) entered.push_back(Ingame()->CurrentSectionId());
        if (Ingame()->GetState() == IngameScene::State::Playing && !Ingame()->IsTravelling())
          for (Project::Enemy* e : stage->GetNode()->GetComponentsInChildren<Project::Enemy>())
            if (e->SectionId() == Ingame()->CurrentSectionId() && e->Hp() > 0) e->AddDamage(e->Hp(), nullptr);
        // Between sections the present box waits for a tap (or gives its item up by itself).
        if (Ingame()->GetState() == IngameScene::State::StagePresentResult) TapThroughPresentBox();
        return Ingame()->GetState() == IngameScene::State::StageResult;
      },
      60 * 60);
  ASSERT_TRUE(finished) << "stuck in state " << IngameScene::StateName(Ingame()->GetState()) << " in section "
                        << Ingame()->CurrentSectionId();
  std::vector<int> expected;
  for (int i = 1; i <= sections; ++i) expected.push_back(i);
  EXPECT_EQ(entered, expected);
  ExpectStandsOn(("Sections/S" + std::to_string(sections)).c_str());
}

}  // namespace
