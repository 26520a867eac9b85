// The interface drawn in a real window: a gauge filled to 40 %, a quarter of a radial fill, a sprite
// from the shipped atlas and a line of text, read back from the screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "support/Screenshot.h"

namespace {
using namespace Platform::UI;

Image* AddImage(Platform::Node* parent, const char* name, glm::vec2 position, glm::vec2 size, Platform::Color color) {
  Platform::Node* n = Platform::Node::Create(name, parent);
  auto* rt = n->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  auto* image = n->AddComponent<Image>();
  image->SetColor(color);
  return image;
}

TEST(UiDrawTest, FillsSpritesAndTextReachTheScreen) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  Platform::Engine engine(Platform::EngineConfig{.headless = false, .windowWidth = 540, .windowHeight = 960});
  if (engine.Headless()) GTEST_SKIP() << engine.WindowError();
  Platform::Resources::InitDefaultRoots(CT_TEST_BINARY_DIR);
  Platform::UI::RegisterComponents();
  Platform::UI::Install(engine);

  // 540 x 960 pixels: half a canvas unit per pixel, canvas (0, 0) at pixel (270, 480).
  Platform::Node* root = Platform::Node::Create("Canvas");
  root->AddComponent<Canvas>();
  Image* back = AddImage(root, "Back", {0, 0}, {0, 0}, {0.08f, 0.1f, 0.18f, 1});
  back->GetRectTransform()->SetAnchors({0, 0}, {1, 1});
  AddImage(root, "Track", {0, 300}, {800, 100}, {0.3f, 0.3f, 0.3f, 1});
  Image* gauge = AddImage(root, "Gauge", {0, 300}, {800, 100}, {0.9f, 0.15f, 0.1f, 1});
  gauge->SetType(ImageType::Filled);
  gauge->SetFillAmount(0.4f);
  Image* radial = AddImage(root, "Timer", {-250, -300}, {300, 300}, {0.1f, 0.85f, 0.3f, 1});
  radial->SetType(ImageType::Filled);
  radial->SetFillMethod(FillMethod::Radial360);
  radial->SetFillOrigin(FillOrigin::RADIAL_TOP);
  radial->SetFillAmount(0.25f);
  Image* coin = AddImage(root, "Coin", {250, -300}, {200, 200}, {1, 1, 1, 1});
  coin->SetSprite(SpriteAtlas::Load(DEFAULT_UI_ATLAS)->GetSprite("coin"));
  ASSERT_TRUE(coin->GetSprite()) << "the shipped atlas has a coin";
  Platform::Node* labelNode = Platform::Node::Create("Label", root);
  auto* labelRect = labelNode->AddComponent<RectTransform>();
  labelRect->SetSizeDelta({1000, 200});
  labelRect->SetAnchoredPosition({0, 700});
  auto* label = labelNode->AddComponent<Text>();
  label->SetText("Catch it! 120");
  label->SetFontSize(100);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetOutline(true, {0, 0, 0, 1}, 4);

  engine.RunFrame();
  const TestSupport::Picture pic = TestSupport::Shoot(engine, std::string(CT_TEST_BINARY_DIR) + "/ui_draw.png");
  ASSERT_TRUE(pic);
  EXPECT_EQ(Platform::UI::LastDrawStats().drawCalls, 1) << "colour, one atlas and text: one batch";

  ASSERT_EQ(pic.w, 540);
  ASSERT_EQ(pic.h, 960);

  auto isRed = [](glm::vec3 c) { return c.x > 0.8f && c.y < 0.3f; };
  auto isBackground = [](glm::vec3 c) { return c.x < 0.12f && c.z > 0.12f && c.z < 0.25f; };
  // The gauge spans pixels 70..470 across, 605..655 up; 40 % of it is red, the rest the grey track.
  EXPECT_TRUE(isRed(pic.At(80, 630)));
  EXPECT_TRUE(isRed(pic.At(220, 630)));
  EXPECT_NEAR(pic.At(240, 630).x, 0.3f, 0.05f);
  EXPECT_NEAR(pic.At(460, 630).x, 0.3f, 0.05f);
  // The radial quarter, clockwise from the top: the upper right of its square only.
  EXPECT_GT(pic.At(145 + 35, 330 + 35).y, 0.7f);
  EXPECT_TRUE(isBackground(pic.At(145 - 35, 330 + 35)));
  EXPECT_TRUE(isBackground(pic.At(145 - 35, 330 - 35)));
  EXPECT_TRUE(isBackground(pic.At(145 + 35, 330 - 35)));
  // The coin: gold in the middle.
  const glm::vec3 gold = pic.At(395, 330);
  EXPECT_GT(gold.x, 0.8f);
  EXPECT_GT(gold.y, 0.5f);
  EXPECT_LT(gold.z, 0.5f);
  // The label: bright pixels inside its 500 x 100 pixel rectangle, none above or below it.
  int lit = 0, stray = 0;
  for (int y = 700; y < 960; ++y)
    for (int x = 0; x < 540; ++x) {
      const bool bright = pic.At(x, y).x > 0.7f && pic.At(x, y).z > 0.7f;
      const bool inside = x >= 20 && x < 520 && y >= 780 && y < 880;
      if (bright) (inside ? lit : stray) += 1;
    }
  EXPECT_GT(lit, 500 * 100 / 20) << "at least 5 % of the label's rectangle is lit by glyphs";
  EXPECT_EQ(stray, 0);
}

// Beyond ASCII, glyphs are baked into the font page as text first needs them, so a label that changes
// to such letters draws from a page that changed after it went to the GPU.
TEST(UiDrawTest, TextChangedBetweenFramesShowsItsNewGlyphs) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  Platform::Engine engine(Platform::EngineConfig{.headless = false, .windowWidth = 540, .windowHeight = 960});
  if (engine.Headless()) GTEST_SKIP() << engine.WindowError();
  Platform::Resources::InitDefaultRoots(CT_TEST_BINARY_DIR);
  Platform::UI::Install(engine);

  Platform::Node* root = Platform::Node::Create("Canvas");
  root->AddComponent<Canvas>();
  Image* back = AddImage(root, "Back", {0, 0}, {0, 0}, {0, 0, 0, 1});
  back->GetRectTransform()->SetAnchors({0, 0}, {1, 1});
  Platform::Node* labelNode = Platform::Node::Create("Label", root);
  auto* labelRect = labelNode->AddComponent<RectTransform>();
  labelRect->SetSizeDelta({1000, 300});
  auto* label = labelNode->AddComponent<Text>();
  label->SetFontSize(160);
  label->SetAlignment(TextAnchor::MiddleCenter);

  // Inside the label's 500 x 150 pixel rectangle around the screen's middle.
  auto litPixels = [](const TestSupport::Picture& pic) {
    int lit = 0;
    for (int y = 405; y < 555; ++y)
      for (int x = 20; x < 520; ++x) lit += pic.At(x, y).x > 0.7f ? 1 : 0;
    return lit;
  };
  label->SetText("ooo");
  const TestSupport::Picture first =
      TestSupport::Shoot(engine, std::string(CT_TEST_BINARY_DIR) + "/ui_glyphs_first.png");
  label->SetText("\u0416\u03A9\u0429\u03A3");  // Cyrillic and Greek capitals
  const TestSupport::Picture changed =
      TestSupport::Shoot(engine, std::string(CT_TEST_BINARY_DIR) + "/ui_glyphs_changed.png");
  ASSERT_TRUE(first);
  ASSERT_TRUE(changed);
  EXPECT_GT(litPixels(first), 0);
  EXPECT_GT(litPixels(changed), litPixels(first) * 2) << "four wide capitals cover far more than three small o";
}

}  // namespace
