// The in-game interface drawn in a real window from the shipped template, kept as PNGs under
// build/<flavour>/artefacts: the home screen on a small and a large phone and on a wide window, the
// playing HUD with the boss gauge over the boss and the HP cells of a hit, and the settings panel.
// Besides the pictures, every label shown must fit its rectangle and lie on the screen, and the top
// bar's pieces must not overlap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "data/CommonData.h"
#include "meta/BossHpGaugeView.h"
#include "meta/IngameView.h"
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
#include "stage/Boss.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"

namespace {

using Platform::Node;
using Platform::UI::UIRect;

const Platform::Color SKY{0.47f, 0.76f, 0.98f, 1.0f};

class IngameViewSheet : public ::testing::Test {
 protected:
  bool Open(int width, int height) {
    if (!std::getenv("DISPLAY")) return false;
    _width = width;
    _height = height;
    _engine = std::make_unique<Platform::Engine>(
        Platform::EngineConfig{.headless = false, .windowWidth = width, .windowHeight = height});
    if (_engine->Headless()) return false;
    Platform::Resources::InitDefaultRoots(CT_TEST_BINARY_DIR);
    Platform::InstallBackends(*_engine);
    Platform::RegisterEngineComponents();
    Project::RegisterGameComponents();
    PlayerPrefs::Reset();
    _data = std::make_unique<Project::CommonData>();
    _data->LoadPlayData();
    _camera = TestSupport::AddMainCamera({0, 1.6f, -4}, {8, 0, 0}, SKY);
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
    _view->Initialize(12, 2, 5, true, *_data);
    _view->SetCoinNumber(12480);
    return true;
  }
  void TearDown() override { PlayerPrefs::Reset(); }

  std::string Artefact(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }

  // Every label shown fits its rectangle (or shrinks to fit) and lies wholly on the screen.
  void ExpectLabelsReadable() {
    const glm::vec2 screen(static_cast<float>(_width), static_cast<float>(_height));
    std::vector<Platform::UI::Text*> texts;
    _view->GetNode()->GetComponentsInChildren(texts);
    for (Platform::UI::Text* text : texts) {
      if (text->GetText().empty()) continue;
      SCOPED_TRACE(text->GetNode()->PathName() + " \"" + text->GetText() + "\"");
      Platform::UI::RectTransform* rect = text->GetRectTransform();
      const glm::vec2 need = text->PreferredSize() * (text->ResolvedFontSize() / text->FontSize());
      EXPECT_LE(need.x, rect->Size().x + 1.0f) << "the text is wider than its label";
      EXPECT_LE(need.y, rect->Size().y + 1.0f) << "the text is taller than its label";
      const UIRect onScreen = rect->ScreenRect();
      EXPECT_GE(onScreen.min.x, -1.0f);
      EXPECT_GE(onScreen.min.y, -1.0f);
      EXPECT_LE(onScreen.Max().x, screen.x + 1.0f);
      EXPECT_LE(onScreen.Max().y, screen.y + 1.0f);
    }
  }
  void ExpectTopBarApart() {
    const UIRect stage =
        _view->GetStageNumberView()->GetNode()->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
    const UIRect coin = _view->GetCoinView()->GetNode()->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
    const UIRect gear =
        _view->SettingEntranceButton()->GetNode()->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
    EXPECT_FALSE(stage.Overlaps(coin));
    EXPECT_FALSE(stage.Overlaps(gear));
    EXPECT_FALSE(coin.Overlaps(gear));
    // Inside the stage label the caption and the number sit side by side.
    Node* stageNode = _view->GetStageNumberView()->GetNode();
    const UIRect caption = stageNode->Find("Caption")->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
    const UIRect number = stageNode->Find("Number")->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
    EXPECT_FALSE(caption.Overlaps(number));
  }
  void Home() {
    _data->CoinNumber = 1000000;  // the shop badge shows
    _view->SetHomeLayout(
        *_data, [] {}, [] {}, [] {});
    _data->CoinNumber = 12480;
    for (int f = 0; f < 10; ++f) _engine->RunFrame();
  }

  TestSupport::TempDataDir _dataDir;
  int _width = 0, _height = 0;
  std::unique_ptr<Platform::Engine> _engine;
  std::unique_ptr<Project::CommonData> _data;
  Platform::Camera* _camera = nullptr;
  Project::IngameView* _view = nullptr;
};

struct HomeSize {
  int w, h;
  const char* file;
};

TEST_F(IngameViewSheet, HomeScreenOnSmallLargeAndWideWindows) {
  for (const HomeSize size :
       {HomeSize{540, 960, "hud_home_540x960.png"}, HomeSize{1440, 2560, "hud_home_1440x2560.png"},
        HomeSize{1200, 900, "hud_home_wide_1200x900.png"}}) {
    SCOPED_TRACE(size.file);
    _engine.reset();
    if (!Open(size.w, size.h)) GTEST_SKIP() << "no display (run under xvfb-run)";
    Home();
    ExpectLabelsReadable();
    ExpectTopBarApart();
    const TestSupport::Picture pic = TestSupport::Shoot(*_engine, Artefact(size.file));
    ASSERT_TRUE(pic);
    // The shop button's orange is on screen, bottom left, clear of the start line.
    const UIRect shop =
        _view->ShopEntranceButton()->GetNode()->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
    const UIRect tap =
        _view->GetHomeView()->GetNode()->Find("TapToStart")->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
    EXPECT_FALSE(shop.Overlaps(tap));
    const glm::vec3 c = pic.At(shop.Center() + glm::vec2(-shop.size.x * 0.36f, 0.0f));
    EXPECT_GT(c.x, 0.8f);
    EXPECT_GT(c.x, c.z + 0.4f);
  }
}

TEST_F(IngameViewSheet, PlayingHudWithBossGaugeAndAHit) {
  if (!Open(540, 960)) GTEST_SKIP() << "no display (run under xvfb-run)";
  Node* bossNode = Platform::Templates::InstantiateJson(
      nlohmann::json{{"name", "Boss"}, {"components", {{{"type", "Boss"}, {"_maxHp", 30}}}}}, "sheet boss");
  ASSERT_NE(bossNode, nullptr);
  bossNode->SetPosition({0, 0, 18});
  Node* body = Node::Create("Body", bossNode);
  body->SetLocalPosition({0, 1.5f, 0});
  body->SetLocalScale({1.4f, 3.0f, 1.4f});
  auto* bodyRenderer = body->AddComponent<Platform::MeshRenderer>();
  bodyRenderer->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Box));
  bodyRenderer->GetMaterial()->SetColor(Platform::Material::COLOR, Platform::Color{0.45f, 0.3f, 0.6f, 1.0f});
  auto* boss = bossNode->GetComponent<Project::Boss>();
  _engine->RunFrame();
  boss->Initialize(_camera, _view->GetBossHpView());
  _view->SetPlayingLayout(2);
  _view->ShowTelop("Shoot it down!");
  boss->ShowHpGauge();
  boss->Damage(9, false);
  // A real window runs on the wall clock: draw until the gauge has slid down.
  for (int f = 0; f < 600 && _view->GetBossHpView()->ShownHp() != 21; ++f) _engine->RunFrame();
  EXPECT_EQ(_view->GetBossHpView()->ShownHp(), 21);
  _view->PlayDamageEffect(true, 2, 3);
  for (int f = 0; f < 3; ++f) _engine->RunFrame();
  // The telop pops in past its size for a moment; it is judged at rest, on the wall clock.
  auto* telopPop = _view->GetNode()->Find("Telop")->GetComponent<Platform::UI::UIAnimation>();
  ASSERT_NE(telopPop, nullptr);
  for (int f = 0; f < 600 && telopPop->IsPlaying(); ++f) _engine->RunFrame();
  ExpectLabelsReadable();
  const TestSupport::Picture pic = TestSupport::Shoot(*_engine, Artefact("hud_playing_boss_540x960.png"));
  ASSERT_TRUE(pic);
  // The gauge sits above the boss, on the screen.
  const UIRect gauge = _view->GetBossHpView()->GetNode()->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
  const glm::vec3 bossOnScreen = _camera->WorldToScreenPoint(bossNode->Position() + glm::vec3(0, 3, 0));
  EXPECT_GT(gauge.min.y, bossOnScreen.y);
  EXPECT_GT(gauge.min.x, 0.0f);
  EXPECT_LT(gauge.Max().x, 540.0f);
  // Filled part red, emptied part dark.
  const glm::vec3 full = pic.At(gauge.min + gauge.size * glm::vec2(0.3f, 0.5f));
  EXPECT_GT(full.x, full.y + 0.3f);
}

TEST_F(IngameViewSheet, SettingsPanel) {
  if (!Open(540, 960)) GTEST_SKIP() << "no display (run under xvfb-run)";
  Home();
  _data->IsVibrationOn = false;
  _view->OpenSetting(_data.get(), [] {});
  for (int f = 0; f < 4; ++f) _engine->RunFrame();
  ExpectLabelsReadable();
  const TestSupport::Picture pic = TestSupport::Shoot(*_engine, Artefact("hud_settings_540x960.png"));
  ASSERT_TRUE(pic);
  // Muted: the switch says OFF and the speaker beside it is struck out.
  _view->GetSettingView()->SoundToggleButton()->OnButton()->Click();
  for (int f = 0; f < 2; ++f) _engine->RunFrame();
  EXPECT_TRUE(_view->GetSettingView()->SoundToggleButton()->OffIcon()->GetNode()->ActiveInHierarchy());
  ASSERT_TRUE(TestSupport::Shoot(*_engine, Artefact("settings_sound_muted_540x960.png")));
}

}  // namespace
