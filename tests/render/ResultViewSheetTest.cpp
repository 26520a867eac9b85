// The result screens drawn in a real window from the shipped HUD over a small field, kept as PNGs
// under build/<flavour>/artefacts: the stage clear, the lose screen and the system error on a
// 540 x 960 phone. Besides the pictures, every label shown fits its rectangle and lies on the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameComponents.h"
#include "data/CommonData.h"
#include "meta/ClearResultView.h"
#include "meta/IngameView.h"
#include "meta/LoseResultView.h"
#include "meta/SystemErrorView.h"
#include "persistence/PlayerPrefs.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimation.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"

namespace {

using Platform::Node;
using Platform::UI::UIRect;

// Opens the game's HUD in a real window, brings up one result screen per test and checks both its
// layout and the picture taken of it. Open must succeed before anything else is used, as it
// creates the engine, the play data and the view. Each test then triggers its screen, draws frames
// until the animation or fade is over, measures the labels and takes the screenshot. Layout
// rectangles and picture samples share one coordinate space with y growing upwards, so a rectangle
// lies below another when its top is under the other's bottom.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// Members go in reverse order of declaration: the play data before the engine, and the temporary
// data directory last, after everything that might still use it. The view pointer owns nothing; it
// is valid while the engine's node tree lives.
class ResultViewSheet : public ::testing::Test {
 protected:
  // False means there is no display, the engine fell back to headless or the HUD template could
  // not be instantiated; the tests turn it into a skip. The view pointer stays null in those
  // cases.
  bool Open() {
    if (!std::getenv("DISPLAY")) return false;
    _engine = std::make_unique<Platform::Engine>(
        Platform::EngineConfig{.headless = false, .windowWidth = WIDTH, .windowHeight = HEIGHT});
    if (_engine->Headless()) return false;
    Platform::Resources::InitDefaultRoots(CT_TEST_BINARY_DIR);
    Platform::InstallBackends(*_engine);
    // Component types are registered before the template is instantiated, because the HUD's node
    // is expected to come out with its IngameView already attached.
    Platform::RegisterEngineComponents();
    Project::RegisterGameComponents();
    // Cleared before LoadPlayData, so the play data starts from empty preferences whatever ran
    // earlier in the process. TearDown clears them again for the next test.
    PlayerPrefs::Reset();
    _data = std::make_unique<Project::CommonData>();
    _data->LoadPlayData();
    TestSupport::AddMainCamera({0, 1.6f, -4}, {8, 0, 0}, {0.47f, 0.76f, 0.98f, 1.0f});
    TestSupport::AddSun();
    Node* ground = Node::Create("Ground");
    ground->SetLocalScale({4, 1, 6});
    auto* groundRenderer = ground->AddComponent<Platform::MeshRenderer>();
    groundRenderer->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Plane));
    groundRenderer->GetMaterial()->SetColor(Platform::Material::COLOR, Platform::Color{0.55f, 0.82f, 0.42f, 1.0f});
    Node* viewNode = Platform::Templates::Instantiate("Ingame/UI/IngameView");
    if (!viewNode) return false;
    _view = viewNode->GetComponent<Project::IngameView>();
    _engine->RunFrame();
    _view->Initialize(4, 3, 3, false, *_data);
    _view->SetCoinNumber(12480);
    _view->SetPlayingLayout(3);
    return true;
  }
  void TearDown() override { PlayerPrefs::Reset(); }

  std::string Artefact(const std::string& name) {
    // Creating a directory that already exists is not an error, so every test can ask for its path
    // without checking.
    const std::filesystem::path dir = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }
  // A real window runs on the wall clock: draw until the view's pop-in animations have settled.
  void Settle(Node* root) {
    // Collected once, so the screen must already be laid out when this is called: animations added
    // later are not waited for.
    std::vector<Platform::UI::UIAnimation*> animations;
    root->GetComponentsInChildren(animations);
    // The cap keeps an animation that never finishes from hanging the test; after 600 frames the
    // caller simply goes on. Looping animations are left out because they would always use up the
    // cap.
    for (int f = 0; f < 600; ++f) {
      bool playing = false;
      for (auto* a : animations) playing = playing || (a->IsPlaying() && !a->Loop());
      if (!playing) break;
      _engine->RunFrame();
    }
  }
  void ExpectLabelsReadable(Node* root) {
    std::vector<Platform::UI::Text*> texts;
    root->GetComponentsInChildren(texts);
    // Without this, a root holding no labels would pass with nothing checked. A failed assertion
    // leaves only this helper, not the test that called it.
    ASSERT_FALSE(texts.empty());
    for (Platform::UI::Text* text : texts) {
      if (text->GetText().empty()) continue;
      SCOPED_TRACE(text->GetNode()->PathName() + " \"" + text->GetText() + "\"");
      Platform::UI::RectTransform* rect = text->GetRectTransform();
      // The preferred size is scaled from the nominal font size to the one really drawn: a width
      // of 400 at size 40, resolved to 30, needs 300. The spare unit in the comparisons below
      // absorbs rounding.
      const glm::vec2 need = text->PreferredSize() * (text->ResolvedFontSize() / text->FontSize());
      EXPECT_LE(need.x, rect->Size().x + 1.0f) << "the text is wider than its label";
      EXPECT_LE(need.y, rect->Size().y + 1.0f) << "the text is taller than its label";
      const UIRect onScreen = rect->ScreenRect();
      EXPECT_GE(onScreen.min.x, -1.0f);
      EXPECT_GE(onScreen.min.y, -1.0f);
      EXPECT_LE(onScreen.Max().x, WIDTH + 1.0f);
      EXPECT_LE(onScreen.Max().y, HEIGHT + 1.0f);
    }
  }
  // The node must exist and carry a RectTransform; neither is checked, so the paths given to Find
  // have to match the template.
  static UIRect ScreenRectOf(const Node* node) {
    return node->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
  }

  TestSupport::TempDataDir _dataDir;
  std::unique_ptr<Platform::Engine> _engine;
  std::unique_ptr<Project::CommonData> _data;
  Project::IngameView* _view = nullptr;
};

TEST_F(ResultViewSheet, TheStageClearScreen) {
  if (!Open()) GTEST_SKIP() << "no display (run under xvfb-run)";
  _view->SetClearResultLayout([] {});
  Node* clear = _view->GetClearResultView()->GetNode();
  Settle(clear);
  ExpectLabelsReadable(clear);
  const TestSupport::Picture pic = TestSupport::Shoot(*_engine, Artefact("result_clear_540x960.png"));
  ASSERT_TRUE(pic);
  // The ribbon is orange, the title on it white, the tap line below them apart from both.
  const UIRect ribbon = ScreenRectOf(clear->Find("Banner/Ribbon"));
  // Taken 4% in from the left edge at half height, to hit bare ribbon and not the title: 12 pixels
  // in on a ribbon 300 wide. Red well above blue rules out white, where the two are equal, and the
  // sky, where blue is the stronger.
  const glm::vec3 orange = pic.At(ribbon.min + ribbon.size * glm::vec2(0.04f, 0.5f));
  EXPECT_GT(orange.x, 0.8f);
  EXPECT_GT(orange.x, orange.z + 0.5f);
  const UIRect tap = ScreenRectOf(clear->Find("TapToContinue"));
  EXPECT_FALSE(tap.Overlaps(ribbon));
  EXPECT_LT(tap.Max().y, ribbon.min.y);
  // The stars stay clear of the top bar's section progress.
  const UIRect progress = ScreenRectOf(_view->GetSectionProgressView()->GetNode());
  for (const char* star : {"Banner/StarLeft", "Banner/StarCenter", "Banner/StarRight"})
    EXPECT_FALSE(ScreenRectOf(clear->Find(star)).Overlaps(progress)) << star;
}

// One shot per cause: the cause line sits under the title in the same layout either way.
TEST_F(ResultViewSheet, TheLoseScreenSaysWhy) {
  if (!Open()) GTEST_SKIP() << "no display (run under xvfb-run)";
  for (auto [cause, shot] : {std::pair{Project::LoseCause::HostageHit, "lose_hostage_540x960.png"},
                             std::pair{Project::LoseCause::OutOfHitPoints, "lose_hit_points_540x960.png"}}) {
    _view->ShowTelop("Catch it!");
    _view->SetLoseResultLayout(cause, [] {});
    Node* lose = _view->GetLoseResultView()->GetNode();
    Settle(lose);
    ExpectLabelsReadable(lose);
    const TestSupport::Picture pic = TestSupport::Shoot(*_engine, Artefact(shot));
    ASSERT_TRUE(pic);
    // The whole field is tinted red; the skull sits above the title, the cause under it, the tap line
    // well below.
    const glm::vec3 corner = pic.At(10, 10);
    EXPECT_GT(corner.x, corner.z);
    const UIRect skull = ScreenRectOf(lose->Find("Panel/Skull"));
    const UIRect title = ScreenRectOf(lose->Find("Panel/Title"));
    const UIRect causeLine = ScreenRectOf(lose->Find("Panel/Subtitle"));
    const UIRect tap = ScreenRectOf(lose->Find("TapToRetry"));
    EXPECT_GT(skull.min.y, title.Max().y - 1.0f);
    EXPECT_LT(causeLine.Center().y, title.min.y);
    EXPECT_LT(tap.Max().y, causeLine.min.y);
  }
}

TEST_F(ResultViewSheet, TheSystemErrorAtFullStrength) {
  if (!Open()) GTEST_SKIP() << "no display (run under xvfb-run)";
  _view->ShowSystemError();
  Project::SystemErrorView* error = _view->GetSystemErrorView();
  // On the wall clock: draw until the fade-in is over.
  for (int f = 0; f < 600 && error->MessageText()->GetColor().a < 1.0f; ++f) _engine->RunFrame();
  ASSERT_FLOAT_EQ(error->MessageText()->GetColor().a, 1.0f);
  ExpectLabelsReadable(error->GetNode());
  const TestSupport::Picture pic = TestSupport::Shoot(*_engine, Artefact("result_system_error_540x960.png"));
  ASSERT_TRUE(pic);
}

}  // namespace
