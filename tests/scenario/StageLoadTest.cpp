// The boot into a chosen stage: its stage mesh under the stage parent, the section's enemies shown,
// the player and camera on the section's place; a stage that cannot be built leaves the game at home.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "meta/HomeView.h"
#include "meta/IngameView.h"
#include "persistence/PlayerPrefs.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/render/Camera.h"
#include "platform/templates/SceneLoader.h"
#include "stage/Enemy.h"
#include "stage/Player.h"
#include "stage/StageMesh.h"
#include "support/GameFixture.h"
#include "support/IngameRig.h"
#include "support/TempAssets.h"
#include "vorn/scene/SceneManager.h"

namespace {

using Project::IngameScene;

class StageLoadTest : public TestSupport::GameFixture {
 protected:
  IngameScene* Ingame() {
    auto* m = Vorn::SceneManagement::SceneManager::Instance();
    return m ? dynamic_cast<IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
  }
  // Boots on the stage and runs to the home screen.
  bool BootToHome(int stageId) {
    IngameScene::SetDeveloperStart(stageId, 0);
    Platform::SceneLoader::LoadSceneNow("Boot");
    return RunUntil([&] { return Ingame() && Ingame()->GetState() == IngameScene::State::Home; }, 400);
  }
  Platform::Node* StageParent() { return Ingame()->GetNode()->Find("StageParent"); }
  void ExpectHomeWithoutStage(int stageId, const char* warning) {
    Platform::Log::Capture log;
    ASSERT_TRUE(BootToHome(stageId));
    EXPECT_EQ(Ingame()->BattleStage(), nullptr);
    RunFrames(30);
    EXPECT_EQ(StageParent()->ChildCount(), 0u);
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, warning));
    size_t stageWarnings = 0;
    for (const auto& e : log.Entries()) stageWarnings += e.text.rfind("Stage ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(stageWarnings, 1u);
    EXPECT_EQ(Ingame()->GetState(), IngameScene::State::Home);
    // The player is told, on the home screen that still works.
    const Platform::UI::Text* line = Ingame()->GetIngameView()->GetHomeView()->ErrorLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->GetNode()->ActiveInHierarchy());
    EXPECT_NE(line->GetText().find("Stage " + std::to_string(stageId)), std::string::npos) << line->GetText();
  }
};

TEST_F(StageLoadTest, StageOneShowsItsFirstSectionWithThePlayerOnItsPlace) {
  Platform::Log::Capture log;
  ASSERT_TRUE(BootToHome(1));
  const auto meshes = StageParent()->GetComponentsInChildren<Project::StageMesh>(true);
  ASSERT_EQ(meshes.size(), 1u);
  EXPECT_EQ(Ingame()->BattleStage(), static_cast<Project::IBattleStage*>(meshes[0]));

  int shown = 0, hidden = 0;
  for (const Project::Enemy* e : meshes[0]->GetNode()->GetComponentsInChildren<Project::Enemy>(true)) {
    const bool active = e->GetNode()->ActiveInHierarchy();
    EXPECT_EQ(active, e->SectionId() == 1) << e->GetNode()->PathName() << " of section " << e->SectionId();
    (active ? shown : hidden) += 1;
  }
  EXPECT_GT(shown, 0);
  EXPECT_GT(hidden, 0);

  const Platform::Node* place = meshes[0]->GetSectionData(1)->PlayerTrans();
  ASSERT_NE(place, nullptr);
  const Platform::Node* player = Ingame()->GetNode()->Find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_LT(glm::distance(player->Position(), place->Position()), 1e-4f);
  EXPECT_GT(glm::dot(player->Forward(), place->Forward()), 0.9999f);
  // The camera keeps its authored offset from the player and looks the way the player faces.
  const Platform::Node* camera = Ingame()->GetNode()->Find("GameCamera");
  EXPECT_LT(glm::distance(camera->Position() - player->Position(), TestSupport::ReadIngameRig().offset), 1e-3f);
  EXPECT_GT(glm::dot(camera->Forward(), player->Forward()), 0.9f);
}

// Stage 2's template is swapped for one without a stage mesh.
TEST_F(StageLoadTest, AStageThatCannotBeBuiltWarnsOnceAndTheGameGoesOnAtHome) {
  TestSupport::TempAssets assets;
  assets.Write("Ingame/StageMesh/StageMesh_002", R"({"name": "NotAStage"})");
  ExpectHomeWithoutStage(2, "Stage 2: template Ingame/StageMesh/StageMesh_002 has no StageMesh");
}

// A save naming a layout no stage has for the stages past the designed ones (500 of 66) is mended to
// the nearest one there is, and that stage is built and offered.
TEST_F(StageLoadTest, AStagePastTheDesignedOnesWithALayoutNoStageHasIsMendedAndBuilt) {
  PlayerPrefs::SetInt(Project::CommonData::PLAYER_PREFS_KEY_RANDOM_STAGE_MESH_ID, 500);
  Platform::Log::Capture log;
  ASSERT_TRUE(BootToHome(70));
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "'randomStageMeshId' holds 500"));
  EXPECT_NE(Ingame()->BattleStage(), nullptr);
  EXPECT_EQ(StageParent()->GetChild(0)->Name(), "StageMesh_066");
  EXPECT_TRUE(Ingame()->GetIngameView()->GetHomeView()->OffersStart());
}

}  // namespace
