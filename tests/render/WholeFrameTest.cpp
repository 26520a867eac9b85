// One whole frame the way the game draws it, every backend installed as the app installs them: the
// 3-D scene under a sky, an outlined figure, a burst of sparks and the interface on top. Each layer
// is checked where it should show, so a pass that clobbers another's state (depth, blending,
// viewport) shows up here even when every pass passes on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Render.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "support/RenderFigures.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"

namespace {
using TestSupport::Luma;
using TestSupport::Picture;
using TestSupport::Shoot;

using Platform::Color;
using Platform::Node;
using Platform::PrimitiveType;
namespace UI = Platform::UI;

// Portrait, half the canvas's reference resolution: one pixel is two canvas units.
constexpr int WIDTH = 540, HEIGHT = 960;
const Color SKY{0.42f, 0.72f, 0.96f, 1.0f};
const Color GAUGE_RED{0.92f, 0.16f, 0.12f, 1.0f};
const Color TRACK{0.16f, 0.16f, 0.2f, 1.0f};

float MeanLuma(const Picture& pic, glm::ivec2 centre, int radius) {
  float sum = 0.0f;
  int n = 0;
  for (int y = centre.y - radius; y <= centre.y + radius; ++y)
    for (int x = centre.x - radius; x <= centre.x + radius; ++x, ++n) sum += Luma(pic.At(x, y));
  return sum / static_cast<float>(n);
}

void AddShape(PrimitiveType type, const glm::vec3& pos, const glm::vec3& scale, const Color& color, float outline) {
  Node* n = Node::Create(std::string(Platform::Primitives::Name(type)));
  n->SetPosition(pos);
  n->SetLocalScale(scale);
  auto* r = n->AddComponent<Platform::MeshRenderer>();
  r->SetMesh(Platform::Primitives::Get(type));
  r->GetMaterial()->SetColor(Platform::Material::COLOR, color);
  r->GetMaterial()->SetFloat(Platform::Material::OUTLINE_WIDTH, outline);
}

template <class T>
T* AddElement(Node* parent, const char* name, glm::vec2 position, glm::vec2 size) {
  Node* n = Node::Create(name, parent);
  auto* rect = n->AddComponent<UI::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return n->AddComponent<T>();
}

TEST(IntegrationFrame, SceneParticlesAndInterfaceShareOneFrame) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  Platform::Engine engine(Platform::EngineConfig{.headless = false, .windowWidth = WIDTH, .windowHeight = HEIGHT});
  if (engine.Headless()) GTEST_SKIP() << "no window: " << engine.WindowError();
  Platform::Resources::InitDefaultRoots(CT_TEST_BINARY_DIR);
  Platform::InstallBackends(engine);
  Platform::RegisterEngineComponents();

  auto* cam = TestSupport::AddMainCamera({0, 2.2f, -7.0f}, {10, 0, 0}, SKY);
  TestSupport::AddSun();

  AddShape(PrimitiveType::Plane, {0, 0, 3}, {2, 1, 2}, {0.55f, 0.85f, 0.4f, 1}, 0);
  AddShape(PrimitiveType::Box, {-2.3f, 0.5f, 1}, {1, 1, 1}, {1.0f, 0.75f, 0.2f, 1}, 0.04f);
  AddShape(PrimitiveType::Sphere, {-1.1f, 0.5f, 3.5f}, {1, 1, 1}, {0.9f, 0.3f, 0.35f, 1}, 0.04f);
  AddShape(PrimitiveType::Capsule, {2.3f, 1.0f, 1}, {0.8f, 1, 0.8f}, {0.3f, 0.6f, 1.0f, 1}, 0.04f);
  AddShape(PrimitiveType::Cylinder, {1.4f, 0.8f, 3.8f}, {0.8f, 0.8f, 0.8f}, {0.7f, 0.45f, 0.95f, 1}, 0.04f);
  AddShape(PrimitiveType::Cone, {-2.6f, 0.5f, 5.5f}, {1, 1, 1}, {1.0f, 0.55f, 0.2f, 1}, 0.04f);
  const TestSupport::Figure figure = TestSupport::BuildFigure(nullptr, {0, 0, -2.0f}, {0.3f, 0.7f, 0.95f, 1}, 0.04f);
  figure.Pose(0.6f);

  // Sparks that wait for their cue, in the open sky to the right of the figure's head. They start where
  // they are drawn and stay there, so the picture does not depend on how long the frames took.
  const glm::vec3 burstAt(0.9f, 2.6f, -2.5f);
  Node* burst = Platform::Templates::InstantiateJson(nlohmann::json::parse(R"({"name": "Burst", "components": [
      {"type": "ParticleSystem", "playOnAwake": false, "looping": false, "duration": 1, "rateOverTime": 0,
       "bursts": [{"count": 60}], "startSpeed": 0, "startLifetime": 30, "startSize": [0.12, 0.3],
       "startColor": [[1, 0.95, 0.6, 1], [1, 0.6, 0.15, 1]], "shape": {"type": "Sphere", "radius": 0.35},
       "blend": "Additive", "sprite": "Star", "randomSeed": 7}]})"),
                                                     "Test/Burst");
  ASSERT_NE(burst, nullptr);
  burst->SetPosition(burstAt);

  // The interface: a boss gauge filled to 60 % over its track, a coin icon and a telop line.
  Node* canvasNode = Node::Create("Canvas");
  canvasNode->AddComponent<UI::Canvas>();
  auto* track = AddElement<UI::Image>(canvasNode, "GaugeTrack", {0, -760}, {820, 70});
  track->SetColor(TRACK);
  auto* gauge = AddElement<UI::Image>(canvasNode, "Gauge", {0, -760}, {800, 50});
  gauge->SetColor(GAUGE_RED);
  gauge->SetType(UI::ImageType::Filled);
  gauge->SetFillAmount(0.6f);
  auto* coin = AddElement<UI::Image>(canvasNode, "Coin", {-420, -640}, {110, 110});
  coin->SetSprite(UI::SpriteAtlas::Load(UI::DEFAULT_UI_ATLAS)->GetSprite("coin"));
  auto* telop = AddElement<UI::Text>(canvasNode, "Telop", {0, 700}, {1000, 160});
  telop->SetText("Catch them all!");
  telop->SetFontSize(96);
  telop->SetAlignment(UI::TextAnchor::MiddleCenter);
  telop->SetOutline(true, {0.05f, 0.05f, 0.15f, 1}, 6);

  const std::filesystem::path artefacts = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
  std::filesystem::create_directories(artefacts);
  engine.RunFrame();
  const Picture before = Shoot(engine, (artefacts / "integration_frame_before.png").string());
  burst->GetComponent<Platform::ParticleSystem>()->Play();
  engine.RunFrame();
  const Picture pic = Shoot(engine, (artefacts / "integration_frame.png").string());
  ASSERT_NE(before.pixels, nullptr);
  ASSERT_NE(pic.pixels, nullptr);
  ASSERT_EQ(pic.w, WIDTH);
  ASSERT_EQ(pic.h, HEIGHT);

  // Sky, untouched, in the top corners: nothing of the interface or the scene reaches them.
  for (const glm::vec3& corner : {pic.At(2, HEIGHT - 3), pic.At(WIDTH - 3, HEIGHT - 3)}) {
    EXPECT_NEAR(corner.x, SKY.x, 2.0f / 255) << "sky red";
    EXPECT_NEAR(corner.y, SKY.y, 2.0f / 255) << "sky green";
    EXPECT_NEAR(corner.z, SKY.z, 2.0f / 255) << "sky blue";
  }

  // The figure's head, lit skin, with a dark rim just past its right side; sky again beyond that.
  const glm::vec3 head = figure.parts[2]->GetNode()->Position();
  const float headRadius = 0.17f;
  const glm::vec3 skin = pic.At(cam->WorldToScreenPoint(head));
  const glm::vec3 rim = pic.At(cam->WorldToScreenPoint(head + glm::vec3(headRadius + 0.02f, 0, 0)));
  const glm::vec3 past = pic.At(cam->WorldToScreenPoint(head + glm::vec3(headRadius + 0.2f, 0, 0)));
  EXPECT_GT(skin.x, 0.6f) << "skin";
  EXPECT_LT(Luma(rim), 0.25f) << "outline";
  EXPECT_LT(Luma(rim), Luma(skin) * 0.4f) << "outline darker than the body next to it";
  EXPECT_NEAR(past.z, SKY.z, 3.0f / 255) << "the outline is a rim, not a halo";

  // The burst lights up its patch of sky, which was plain sky the frame before it played.
  const glm::vec3 burstScreen = cam->WorldToScreenPoint(burstAt);
  const glm::ivec2 burstPixel(static_cast<int>(burstScreen.x), static_cast<int>(burstScreen.y));
  const float skyLuma = Luma(glm::vec3(SKY));
  EXPECT_NEAR(MeanLuma(before, burstPixel, 20), skyLuma, 3.0f / 255) << "nothing there before the burst";
  EXPECT_GT(MeanLuma(pic, burstPixel, 20), skyLuma + 0.08f) << "the burst brightens its area";
  EXPECT_EQ(burst->GetComponent<Platform::ParticleSystem>()->ParticleCount(), 60);

  // The gauge: 800 units across is 400 pixels, 70..470; the first 60 % red, the rest the bare track.
  auto isGaugeRed = [](const glm::vec3& c) { return c.x > 0.8f && c.y < 0.3f && c.z < 0.3f; };
  auto isTrack = [](const glm::vec3& c) { return std::abs(c.x - TRACK.x) < 0.03f && std::abs(c.z - TRACK.z) < 0.03f; };
  const glm::vec2 gaugeCentre = gauge->GetRectTransform()->ScreenRect().Center();
  for (float x : {75.0f, 150.0f, 250.0f, 300.0f}) EXPECT_TRUE(isGaugeRed(pic.At(glm::vec2(x, gaugeCentre.y)))) << x;
  for (float x : {320.0f, 400.0f, 465.0f}) EXPECT_TRUE(isTrack(pic.At(glm::vec2(x, gaugeCentre.y)))) << x;

  // The coin sprite from the atlas: gold in its middle.
  const glm::vec3 gold = pic.At(coin->GetRectTransform()->ScreenRect().Center());
  EXPECT_GT(gold.x, 0.8f);
  EXPECT_LT(gold.z, 0.5f);

  // The telop: white glyph pixels inside its rectangle, none in the sky band above it.
  const UI::UIRect textRect = telop->GetRectTransform()->ScreenRect();
  int lit = 0, stray = 0;
  for (int y = static_cast<int>(textRect.min.y); y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      const glm::vec3 c = pic.At(x, y);
      if (c.x > 0.85f && c.y > 0.85f && c.z > 0.85f) (textRect.Contains(glm::vec2(x, y)) ? lit : stray) += 1;
    }
  EXPECT_GT(lit, static_cast<int>(textRect.size.x * textRect.size.y) / 20) << "5 % of the rectangle is glyphs";
  EXPECT_EQ(stray, 0);

  // Scene, particles and interface together stay a handful of batches.
  EXPECT_LE(Platform::Render::Stats().drawCalls, 30);
  EXPECT_EQ(Platform::Render::Stats().cameras, 1);
}

}  // namespace
