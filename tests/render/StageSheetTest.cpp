// Contact sheets of the shipped stages: the first section of every stage as the player first sees
// it, through the game's camera rig behind the player, labelled with the stage number, a few sheets
// of small portrait tiles kept as artefacts (stages_sheet_1.png ...). Every enemy of the section is
// in the frame and drawn over something other than the bare sky, and every stage clears to its own
// sky colour.
#include <gtest/gtest.h>

#include <stb_image_write.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "data/CommonData.h"
#include "meta/IngameView.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "stage/Enemy.h"
#include "stage/Player.h"
#include "stage/StageMesh.h"
#include "support/IngameRig.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/WindowFixture.h"
#include "vorn/effects/EffectManager.h"

namespace {

using Platform::Node;

constexpr int STAGE_COUNT = 66;
constexpr int SHEETS = 5;
constexpr int TILE_W = 270, TILE_H = 480, COLUMNS = 5, ROWS = 3;
// The in-game camera rig, as the shipped scene places it: behind the player in world axes, at eye
// height, pitched down a little.
const TestSupport::IngameRigPose RIG = TestSupport::ReadIngameRig();
const glm::vec3 RIG_OFFSET = RIG.offset;
const float RIG_PITCH_DEG = RIG.pitchDeg;

class StageSheet : public TestSupport::WindowFixture {
 protected:
  StageSheet() : WindowFixture(TILE_W, TILE_H) {}
};

// Copies a tile into the sheet (both top row first, RGBA).
void Paste(std::vector<unsigned char>& sheet, int sheetW, const TestSupport::Picture& tile, int cellX, int cellY) {
  for (int y = 0; y < tile.h && y < TILE_H; ++y) {
    const unsigned char* src = tile.pixels.get() + static_cast<size_t>(y) * static_cast<size_t>(tile.w) * 4;
    unsigned char* dst = sheet.data() + (static_cast<size_t>(cellY * TILE_H + y) * static_cast<size_t>(sheetW) +
                                         static_cast<size_t>(cellX * TILE_W)) *
                                            4;
    std::copy(src, src + static_cast<size_t>(std::min(tile.w, TILE_W)) * 4, dst);
  }
}

TEST_F(StageSheet, TheFirstSectionOfEveryStageShowsItsEnemiesUnderItsOwnSky) {
  TestSupport::AddSun();
  auto* camera = TestSupport::AddMainCamera({0, 0, 0}, {0, 0, 0}, {0, 0, 0, 1});
  camera->SetFieldOfView(60.0f);
  Node* managers = Node::Create("Managers");
  Node::Create("EffectManager", managers)->AddComponent<Vorn::EffectManager>()->Initialize();
  auto* player = Node::Create("Player")->AddComponent<Project::Player>();
  Project::CommonData commonData;

  // The playing HUD over each stage, as the player sees it when the battle starts.
  Node* hud = Platform::Templates::InstantiateJson(
      nlohmann::json{{"template", "Ingame/UI/IngameView"}, {"name", "IngameView"}}, "stage sheet");
  ASSERT_NE(hud, nullptr);
  auto* view = hud->GetComponent<Project::IngameView>();
  ASSERT_NE(view, nullptr);

  const std::filesystem::path artefacts = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
  std::filesystem::create_directories(artefacts);
  const std::string tilePath = (artefacts / "stages_tile.png").string();
  const int perSheet = (STAGE_COUNT + SHEETS - 1) / SHEETS;
  const int sheetW = TILE_W * COLUMNS, sheetH = TILE_H * ROWS;
  ASSERT_LE(perSheet, COLUMNS * ROWS);
  std::vector<unsigned char> sheet;
  std::vector<glm::vec3> skies;

  for (int stageId = 1; stageId <= STAGE_COUNT; ++stageId) {
    SCOPED_TRACE(fmt::format("stage {}", stageId));
    const int slot = (stageId - 1) % perSheet;
    if (slot == 0) sheet.assign(static_cast<size_t>(sheetW) * static_cast<size_t>(sheetH) * 4, 40);
    Node* stage = Platform::Templates::Instantiate(fmt::format("Ingame/StageMesh/StageMesh_{:03}", stageId));
    ASSERT_NE(stage, nullptr);
    auto* mesh = stage->GetComponent<Project::StageMesh>();
    ASSERT_NE(mesh, nullptr);
    mesh->Initialize(player, camera, nullptr, &commonData);
    mesh->AppearSectionObjects(1, false);
    const Node* place = mesh->GetSectionData(1)->PlayerTrans();
    ASSERT_NE(place, nullptr);
    player->GetNode()->SetPosition(place->Position());
    camera->GetNode()->SetPosition(place->Position() + RIG_OFFSET);
    camera->GetNode()->SetRotation(place->Rotation() * glm::quat(glm::radians(glm::vec3(RIG_PITCH_DEG, 0, 0))));
    const int sections = mesh->GetSectionNumber();
    view->Initialize(stageId, 1, sections, mesh->ContainsBoss(sections), commonData);
    view->SetCoinNumber(commonData.CoinNumber);
    view->SetPlayingLayout(1);
    _engine->RunFrame();

    const TestSupport::Picture tile = TestSupport::Shoot(*_engine, tilePath);
    ASSERT_TRUE(tile);
    const glm::vec3 sky(mesh->BackgroundColor().r, mesh->BackgroundColor().g, mesh->BackgroundColor().b);
    EXPECT_LT(glm::length(tile.At(4, tile.h - 4) - sky), 0.05f) << "the top corner shows the stage's own sky";
    for (const auto& ref : mesh->AllEnemies()) {
      const Project::Enemy* e = ref.Get();
      if (e->SectionId() != 1) continue;
      const glm::vec3 s = camera->WorldToScreenPoint(e->GetNode()->Position() + glm::vec3(0, 1.0f, 0));
      const bool inFrame =
          s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < static_cast<float>(tile.w) && s.y < static_cast<float>(tile.h);
      EXPECT_TRUE(inFrame) << e->GetNode()->Name() << " is out of the frame";
      if (inFrame) {
        EXPECT_GT(glm::length(tile.At(s) - sky), 0.05f) << e->GetNode()->Name() << " is not drawn";
      }
    }
    for (const glm::vec3& other : skies)
      EXPECT_GT(glm::length(other - sky), 0.001f) << "a sky shared with a stage before";
    skies.push_back(sky);
    Paste(sheet, sheetW, tile, slot % COLUMNS, slot / COLUMNS);
    Platform::World::Instance().DestroyImmediate(stage);

    if (slot == perSheet - 1 || stageId == STAGE_COUNT) {
      const std::string path = (artefacts / fmt::format("stages_sheet_{}.png", (stageId - 1) / perSheet + 1)).string();
      EXPECT_NE(stbi_write_png(path.c_str(), sheetW, sheetH, 4, sheet.data(), sheetW * 4), 0) << path;
    }
  }
  std::filesystem::remove(tilePath);
}

}  // namespace
