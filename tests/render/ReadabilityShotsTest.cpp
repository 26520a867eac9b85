// What a player must read at a glance, in a real window at 540 x 960 as the bot plays through the
// finger, each kept as an artefact named after what it shows:
//  - chute_below_interface_540x960: a section's fight opening with a rider coming down below the
//    interface's panels, which are drawn on plates the scenery does not show through;
//  - thrower_tell_540x960: a crowded late section, and the mark over the enemy about to throw, red
//    and a dozen pixels tall or more wherever he stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "battle/IngameScene.h"
#include "platform/core/Node.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/templates/SceneLoader.h"
#include "stage/Enemy.h"
#include "stage/StageMesh.h"
#include "stage/ThrowTell.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"
#include "support/WindowFixture.h"
#include "tools/autoplay/AutoplayBot.h"
#include "vorn/scene/SceneManager.h"

namespace {

using Project::IngameScene;

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr int MAX_FRAMES = 3000;
constexpr float MIN_TELL_PIXELS = 12.0f;
// The panels' plate colour (the interface template's), and how far a pixel of it may drift with
// the scenery behind: a see-through plate drifts far more over a sky than over grass.
const glm::vec3 PLATE{0.1f, 0.13f, 0.25f};
constexpr float PLATE_DRIFT = 0.08f;

class ReadabilityShots : public TestSupport::WindowFixture {
 protected:
  ReadabilityShots() : WindowFixture(WIDTH, HEIGHT) {}
  static IngameScene* Ingame() {
    auto* m = Vorn::SceneManagement::SceneManager::Instance();
    return m ? dynamic_cast<IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
  }
  static std::string Artefact(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
  }
  void Boot(Autoplay::AutoplayBot& bot, int stage) {
    Platform::Random::InitState(3);
    _engine->SetInputSource(&bot);
    IngameScene::SetDeveloperStart(stage, 1);
    Platform::SceneLoader::LoadSceneNow("Boot");
  }
  // Runs until the moment holds in a battle, then draws the frame with it; an empty picture if it
  // never came.
  TestSupport::Picture ShootWhen(const std::string& name, const std::function<bool()>& moment) {
    for (int i = 0; i < MAX_FRAMES; ++i) {
      _engine->RunFrame();
      if (Ingame() && Ingame()->GetState() == IngameScene::State::Playing && moment())
        return TestSupport::Shoot(*_engine, Artefact(name));
    }
    return {};
  }
  void TearDown() override {
    if (_engine) _engine->SetInputSource(nullptr);
    WindowFixture::TearDown();
  }
  TestSupport::TempDataDir _dataDir;
};

TEST_F(ReadabilityShots, ARiderComesDownBelowSolidPanels) {
  if (IsSkipped()) return;
  Autoplay::AutoplayBot bot(Autoplay::BotSkill::Good(), 3);
  Boot(bot, 40);
  const TestSupport::Picture pic = ShootWhen("chute_below_interface_540x960", [&] {
    return Ingame()->GetPlayingPhase() == IngameScene::PlayingPhase::CatchControl;
  });
  ASSERT_TRUE(pic) << "the first section's fight never came";
  // Inside the stage number's panel left of its caption, and inside the coins' panel between the
  // coin and the count: plate, whatever the sky behind.
  for (const glm::vec2 at : {glm::vec2(185.0f, HEIGHT - 50.0f), glm::vec2(445.0f, HEIGHT - 36.0f)})
    EXPECT_LT(glm::length(pic.At(at) - PLATE), PLATE_DRIFT) << "at (" << at.x << ", " << at.y << ")";
}

TEST_F(ReadabilityShots, TheEnemyAboutToThrowIsMarked) {
  if (IsSkipped()) return;
  Autoplay::AutoplayBot bot(Autoplay::BotSkill::Good(), 5);
  Boot(bot, 60);
  const Project::ThrowTell* told = nullptr;
  int shownFrames = 0;
  const TestSupport::Picture pic = ShootWhen("thrower_tell_540x960", [&] {
    told = nullptr;
    for (const auto& ref : Ingame()->BattleStage()->AllEnemies())
      if (ref.Get() && ref->SectionId() == 1)
        if (const auto* tell = ref->GetNode()->GetComponentInChildren<Project::ThrowTell>(); tell && tell->IsShown())
          told = tell;
    shownFrames = told ? shownFrames + 1 : 0;
    return shownFrames >= 6;
  });
  ASSERT_TRUE(pic) << "no enemy was ever about to throw";
  ASSERT_NE(told, nullptr);
  const Platform::Camera* camera = Platform::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const Platform::Node* bar = told->GetNode()->Find("Mark/Bar");
  const Platform::Node* dot = told->GetNode()->Find("Mark/Dot");
  ASSERT_TRUE(bar && dot);
  const glm::vec3 top = camera->WorldToScreenPoint(bar->Position() + glm::vec3(0, 0.5f * bar->LossyScale().y, 0));
  const glm::vec3 bottom = camera->WorldToScreenPoint(dot->Position() - glm::vec3(0, 0.5f * dot->LossyScale().y, 0));
  EXPECT_GE(top.y - bottom.y, MIN_TELL_PIXELS) << "the mark is too small to read";
  const glm::vec3 c = pic.At(camera->WorldToScreenPoint(bar->Position()));
  EXPECT_GT(c.x, 0.7f);
  EXPECT_LT(c.y, 0.45f) << "the mark shows in its own red";
  RecordProperty("tell_pixels", std::to_string(top.y - bottom.y));
}

}  // namespace
