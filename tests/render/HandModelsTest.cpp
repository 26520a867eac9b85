// The contact sheet of the shop's hands: every hand model, each wearing a bracelet, in a labelled
// grid, seen the way the player sees their own hand (from behind the elbow, the fingers reaching
// forward and up). The sheet is kept as an artefact for a person to judge the looks; the test checks
// that every hand and its bracelet reach the screen inside the hand's own cell.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/Models.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"

namespace {

using Platform::Node;
using TestSupport::Picture;

constexpr int WIDTH = 720, HEIGHT = 960, COLUMNS = 3, ROWS = 4;
constexpr float DISTANCE = 1.6f;
// Where a bracelet sits along a forearm (Hands::BRACELET_Z of the model builder).
constexpr float BRACELET_Z = 0.235f;
const Platform::Color BACKDROP{0.3f, 0.34f, 0.4f, 1.0f};
const std::vector<std::string> BRACELETS = {"Plain Band",    "Rope Cuff",   "Silver Bangle", "Spiked Cuff",
                                            "Jade Bracelet", "Chain Wrap",  "Wrist Watch",   "Bead String",
                                            "Royal Armlet",  "Phoenix Cuff"};
const std::vector<std::string> NAMES = {"Bare Hand",  "Leather Glove", "Ninja Wrap",    "Iron Gauntlet",
                                        "Robot Claw", "Zombie Hand",   "Skeleton Hand", "Gold Fist",
                                        "Frost Hand", "Dragon Claw",   "Magma Fist",    "Crystal Hand"};

bool IsBackdrop(const glm::vec3& c) { return glm::length(c - glm::vec3(BACKDROP)) < 4.0f / 255; }

void Label(Node* canvas, const std::string& text, int column, int row) {
  Node* n = Node::Create("Label", canvas);
  auto* rect = n->AddComponent<Platform::UI::RectTransform>();
  const glm::vec2 min(static_cast<float>(column) / COLUMNS, 1.0f - static_cast<float>(row + 1) / ROWS);
  rect->SetAnchors(min, min + glm::vec2(1.0f / COLUMNS, 1.0f / ROWS));
  rect->SetSizeDelta({-16, -12});
  auto* label = n->AddComponent<Platform::UI::Text>();
  label->SetText(text);
  label->SetFontSize(34);
  label->SetAlignment(Platform::UI::TextAnchor::UpperCenter);
  label->SetOutline(true, {0, 0, 0, 1}, 3);
}

TEST(HandModels, EveryHandWearsABraceletOnTheContactSheet) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  Platform::Engine engine(Platform::EngineConfig{.headless = false, .windowWidth = WIDTH, .windowHeight = HEIGHT});
  if (engine.Headless()) GTEST_SKIP() << "no window: " << engine.WindowError();
  Platform::Resources::InitDefaultRoots(CT_TEST_BINARY_DIR);
  Platform::InstallBackends(engine);
  Platform::RegisterEngineComponents();
  Platform::Models::ClearCache();

  auto* cam = TestSupport::AddMainCamera({0, 0, 0}, {0, 0, 0}, BACKDROP);
  TestSupport::AddSun({45, -40, 0});
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Platform::UI::Canvas>();

  auto outlined = std::make_shared<Platform::Material>();
  outlined->SetFloat(Platform::Material::OUTLINE_WIDTH, 0.004f);
  std::vector<Node*> hands, bracelets;
  for (size_t i = 0; i < NAMES.size(); ++i) {
    const int column = static_cast<int>(i) % COLUMNS, row = static_cast<int>(i) / COLUMNS;
    // The middle of the cell on the plane DISTANCE ahead, less a little room for the label.
    const glm::vec3 screen((static_cast<float>(column) + 0.5f) * WIDTH / COLUMNS,
                           HEIGHT - (static_cast<float>(row) + 0.56f) * HEIGHT / ROWS, DISTANCE);
    Node* hand = Node::Create(NAMES[i]);
    hand->SetPosition(cam->ScreenToWorldPoint(screen) + glm::vec3(0.1f, -0.12f, -0.1f));
    // Low right of the eye, reaching forward and up and in toward the middle of the view.
    hand->SetEulerAngles({-25, -40, 0});
    std::string error;
    const auto model = Platform::Models::Load(fmt::format("Ingame/Models/hand_{:03}", i + 1), error);
    ASSERT_NE(model, nullptr) << error;
    hand->AddComponent<Platform::ModelRenderer>()->SetModel(model, outlined);
    Node* arm = hand->Find("RightForeArm");
    ASSERT_NE(arm, nullptr);
    ASSERT_NE(hand->Find("RightForeArm/RightHand/weapon_001"), nullptr);
    Node* wrist = Node::Create("Bracelet", arm);
    wrist->SetLocalPosition({0, 0, BRACELET_Z});
    ASSERT_FALSE(Platform::Models::Instantiate(fmt::format("Ingame/Models/bracelet_{:03}", i % 10 + 1), wrist, outlined)
                     .empty());
    Label(canvas, fmt::format("{}. {}\n{}", i + 1, NAMES[i], BRACELETS[i % BRACELETS.size()]), column, row);
    hands.push_back(hand);
    bracelets.push_back(wrist);
  }

  const std::filesystem::path artefacts = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
  std::filesystem::create_directories(artefacts);
  engine.RunFrame();
  const Picture pic = TestSupport::Shoot(engine, (artefacts / "hands_sheet.png").string());
  ASSERT_TRUE(pic);
  for (size_t i = 0; i < hands.size(); ++i) {
    SCOPED_TRACE(NAMES[i]);
    const int column = static_cast<int>(i) % COLUMNS, row = static_cast<int>(i) / COLUMNS;
    const int x0 = column * WIDTH / COLUMNS, y1 = HEIGHT - row * HEIGHT / ROWS;
    // The palm and the top of the bracelet draw, and inside the hand's own cell.
    for (const glm::vec3& at : {hands[i]->Find("RightForeArm/RightHand")->TransformPoint({0, 0, 0.05f}),
                                bracelets[i]->TransformPoint({0, 0.05f, 0})}) {
      const glm::vec3 s = cam->WorldToScreenPoint(at);
      EXPECT_GT(s.x, static_cast<float>(x0));
      EXPECT_LT(s.x, static_cast<float>(x0 + WIDTH / COLUMNS));
      EXPECT_LT(s.y, static_cast<float>(y1));
      EXPECT_GT(s.y, static_cast<float>(y1 - HEIGHT / ROWS));
      EXPECT_FALSE(IsBackdrop(pic.At(s)));
    }
  }
}

}  // namespace
