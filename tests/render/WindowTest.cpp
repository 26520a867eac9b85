// The GL backend on a real window (Xvfb here): a scene with every primitive and an outlined figure,
// read back from a screenshot at places the camera's own projection names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Render.h"
#include "support/RenderFigures.h"
#include "support/Screenshot.h"

namespace {
using TestSupport::Luma;
using TestSupport::Picture;
using TestSupport::Shoot;

using Platform::Color;
using Platform::Node;
using Platform::PrimitiveType;

constexpr int WIDTH = 360, HEIGHT = 640;
const Color SKY{0.42f, 0.72f, 0.96f, 1.0f};

class RenderWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    _engine = std::make_unique<Platform::Engine>(
        Platform::EngineConfig{.headless = false, .windowWidth = WIDTH, .windowHeight = HEIGHT});
    if (_engine->Headless()) GTEST_SKIP() << "no window: " << _engine->WindowError();
    Platform::Render::Install(*_engine);
    Platform::Render::RegisterComponents();
  }

  Platform::Camera* AddCamera() {
    Node* n = Node::Create("Camera");
    n->SetPosition({0, 2.2f, -7.0f});
    n->SetEulerAngles({10, 0, 0});
    auto* cam = n->AddComponent<Platform::Camera>();
    cam->SetBackgroundColor(SKY);
    cam->SetMain(true);
    return cam;
  }

  Platform::MeshRenderer* AddShape(PrimitiveType type, const glm::vec3& pos, const glm::vec3& scale, const Color& color,
                                   float outline) {
    Node* n = Node::Create(std::string(Platform::Primitives::Name(type)));
    n->SetPosition(pos);
    n->SetLocalScale(scale);
    auto* r = n->AddComponent<Platform::MeshRenderer>();
    r->SetMesh(Platform::Primitives::Get(type));
    r->GetMaterial()->SetColor("_Color", color);
    r->GetMaterial()->SetFloat("_OutlineWidth", outline);
    return r;
  }

  Picture Shoot(const std::string& name) {
    return TestSupport::Shoot(*_engine, std::string(CT_TEST_BINARY_DIR) + "/" + name);
  }

  std::unique_ptr<Platform::Engine> _engine;
};

TEST_F(RenderWindowTest, SceneOfEveryPrimitiveWithOutlinedFigure) {
  Platform::Camera* cam = AddCamera();
  Node* sun = Node::Create("Sun");
  sun->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Platform::Light>();

  AddShape(PrimitiveType::Plane, {0, 0, 4}, {2, 1, 2}, {0.55f, 0.85f, 0.4f, 1}, 0);
  AddShape(PrimitiveType::Box, {-2.4f, 0.5f, 0}, {1, 1, 1}, {1.0f, 0.75f, 0.2f, 1}, 0.04f);
  AddShape(PrimitiveType::Sphere, {-1.2f, 0.5f, 2.5f}, {1, 1, 1}, {0.9f, 0.3f, 0.35f, 1}, 0.04f);
  AddShape(PrimitiveType::Capsule, {2.4f, 1.0f, 0}, {0.8f, 1, 0.8f}, {0.3f, 0.6f, 1.0f, 1}, 0.04f);
  AddShape(PrimitiveType::Cylinder, {1.3f, 0.8f, 2.8f}, {0.8f, 0.8f, 0.8f}, {0.7f, 0.45f, 0.95f, 1}, 0.04f);
  AddShape(PrimitiveType::Cone, {-2.6f, 0.5f, 4.5f}, {1, 1, 1}, {1.0f, 0.55f, 0.2f, 1}, 0.04f);
  AddShape(PrimitiveType::Quad, {2.8f, 1.2f, 5}, {1.2f, 1.2f, 1}, {0.95f, 0.95f, 0.3f, 1}, 0);
  TestSupport::Figure figure = TestSupport::BuildFigure(nullptr, {0, 0, 0.5f}, {0.95f, 0.45f, 0.2f, 1}, 0.03f);
  figure.Pose(0.8f);
  // A big box in front of the camera, for the outline probe.
  Platform::MeshRenderer* probe =
      AddShape(PrimitiveType::Box, {0, 3.6f, -1}, {1.2f, 0.6f, 0.6f}, {1.0f, 0.9f, 0.5f, 1}, 0.08f);

  _engine->RunFrame();
  const Picture pic = Shoot("render_scene.png");
  ASSERT_NE(pic.pixels, nullptr);

  // The sky shows untouched in the top corners.
  for (const glm::vec3& corner : {pic.At(2, HEIGHT - 3), pic.At(WIDTH - 3, HEIGHT - 3)}) {
    EXPECT_NEAR(corner.x, SKY.x, 2.0f / 255) << "sky red";
    EXPECT_NEAR(corner.y, SKY.y, 2.0f / 255) << "sky green";
    EXPECT_NEAR(corner.z, SKY.z, 2.0f / 255) << "sky blue";
  }
  // The probe box: its middle is bright, a few pixels past its right edge lie in the outline.
  const glm::vec3 centre = cam->WorldToScreenPoint({0, 3.6f, -1.3f});
  const glm::vec3 edge = cam->WorldToScreenPoint({0.6f, 3.6f, -1.3f});
  const glm::vec3 body = pic.At(centre);
  const glm::vec3 outline = pic.At(edge + glm::vec3(3, 0, 0));
  EXPECT_GT(Luma(body), 0.6f) << "bright, lit body";
  EXPECT_LT(Luma(outline), 0.25f) << "dark outline";
  EXPECT_LT(Luma(outline), Luma(body) * 0.4f);
  // Past the outline, sky again.
  const glm::vec3 beyond = pic.At(edge + glm::vec3(25, 0, 0));
  EXPECT_NEAR(beyond.z, SKY.z, 3.0f / 255);
  // The figure's torso shows its shirt colour (lit, so brighter or darker, but orange).
  const glm::vec3 torso =
      pic.At(cam->WorldToScreenPoint(figure.parts[1]->GetNode()->Position() + glm::vec3(0, 0, -0.14f)));
  EXPECT_GT(torso.x, torso.z + 0.3f) << "orange shirt";

  // A battle's worth of primitives costs a few instanced draws, not one per part.
  const auto& stats = Platform::Render::Stats();
  EXPECT_GT(stats.drawCalls, 0);
  EXPECT_LE(stats.drawCalls, 20);
  EXPECT_EQ(stats.cameras, 1);

  // Switching the outline off removes it: the same pixel turns to sky.
  probe->GetMaterial()->SetFloat("_OutlineWidth", 0.0f);
  const Picture after = Shoot("render_scene_no_outline.png");
  EXPECT_NEAR(after.At(edge + glm::vec3(3, 0, 0)).z, SKY.z, 3.0f / 255);
}

TEST_F(RenderWindowTest, CamerasByDepthInTheirViewportsAndModelsOverTheInterface) {
  Platform::Camera* main = AddCamera();
  // A wall right in front of the main camera hides everything of the scene behind it...
  AddShape(PrimitiveType::Box, {0, 2.2f, -5}, {20, 20, 0.2f}, {0.3f, 0.3f, 0.3f, 1}, 0);
  // ...but not the shop preview on the over-interface layer, which stands behind the wall.
  Platform::MeshRenderer* preview = AddShape(PrimitiveType::Sphere, {0, 2.2f, 0}, {2, 2, 2}, {1, 0.1f, 0.1f, 1}, 0);
  preview->GetNode()->SetLayer(Platform::Render::MODEL_OVER_UI_LAYER);
  // A picture-in-picture camera drawn after the main one, in the lower-left quarter.
  Node* pipNode = Node::Create("Pip");
  pipNode->SetPosition({0, 100, 0});
  auto* pip = pipNode->AddComponent<Platform::Camera>();
  pip->SetDepth(1);
  pip->SetRect({0, 0, 0.5f, 0.25f});
  const Color pipSky{0.9f, 0.2f, 0.8f, 1};
  pip->SetBackgroundColor(pipSky);
  pip->SetCullingMask(~(1u << Platform::Render::MODEL_OVER_UI_LAYER));

  std::vector<int> order;
  Platform::Render::AddPass(Platform::Render::UI_PASS_ORDER, [&](const Platform::Render::RenderContext& ctx) {
    order.push_back(100);
    EXPECT_TRUE(ctx.gl);
    EXPECT_EQ(ctx.camera, main);
    EXPECT_EQ(ctx.viewportSize, glm::ivec2(WIDTH, HEIGHT));
  });
  const Picture pic = Shoot("render_cameras.png");
  ASSERT_NE(pic.pixels, nullptr);
  EXPECT_EQ(order, std::vector<int>{100});
  const glm::vec3 inPip = pic.At(10, 10);
  EXPECT_NEAR(inPip.x, pipSky.x, 2.0f / 255);
  EXPECT_NEAR(inPip.z, pipSky.z, 2.0f / 255);
  const glm::vec3 centre = pic.At(main->WorldToScreenPoint(preview->GetNode()->Position()));
  EXPECT_GT(centre.x, 0.5f) << "the red preview shows over the wall";
  EXPECT_LT(centre.y, 0.3f);
  const glm::vec3 wall = pic.At(WIDTH - 10, HEIGHT - 10);
  EXPECT_LT(std::abs(wall.x - wall.z), 0.05f) << "grey wall elsewhere";
  EXPECT_EQ(Platform::Render::Stats().cameras, 2);
}

TEST_F(RenderWindowTest, StageEnvironmentFogsFarShapes) {
  Platform::Camera* cam = AddCamera();
  Node* stage = Node::Create("Stage");
  auto* env = stage->AddComponent<Platform::Environment>();
  env->Settings().fog = true;
  env->Settings().fogColor = {0.8f, 0.9f, 1.0f, 1};
  env->Settings().fogStart = 10;
  env->Settings().fogEnd = 40;
  Platform::MeshRenderer* near = AddShape(PrimitiveType::Box, {-1, 2.2f, -3}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1}, 0);
  Platform::MeshRenderer* far = AddShape(PrimitiveType::Box, {6, 10, 60}, {8, 8, 8}, {0.9f, 0.1f, 0.1f, 1}, 0);
  const Picture pic = Shoot("render_fog.png");
  ASSERT_NE(pic.pixels, nullptr);
  const glm::vec3 n = pic.At(cam->WorldToScreenPoint(near->GetNode()->Position() - glm::vec3(0, 0, 0.5f)));
  const glm::vec3 f = pic.At(cam->WorldToScreenPoint(far->GetNode()->Position() - glm::vec3(0, 0, 4)));
  EXPECT_GT(n.x, n.z + 0.4f) << "near: red";
  EXPECT_NEAR(f.x, 0.8f, 3.0f / 255) << "past the fog's end: the fog colour";
  EXPECT_NEAR(f.z, 1.0f, 3.0f / 255);
  // The stage goes, and so does its fog.
  Platform::DestroyImmediate(stage);
  const Picture clear = Shoot("render_fog_gone.png");
  const glm::vec3 g = clear.At(cam->WorldToScreenPoint(far->GetNode()->Position() - glm::vec3(0, 0, 4)));
  EXPECT_GT(g.x, g.z + 0.4f);
}

// The picture comes from the renderer: a window that nothing draws into refuses the screenshot
// instead of writing whatever the back buffer holds.
TEST(RenderWindowScreenshot, WithoutTheRendererIsRefused) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  Platform::Engine engine(Platform::EngineConfig{.headless = false, .windowWidth = 64, .windowHeight = 64});
  if (engine.Headless()) GTEST_SKIP() << "no window: " << engine.WindowError();
  const std::filesystem::path path = std::filesystem::path(CT_TEST_BINARY_DIR) / "render_no_renderer.png";
  std::filesystem::remove(path);
  engine.RequestScreenshot(path.string());
  engine.RunFrame();
  EXPECT_FALSE(engine.LastScreenshotOk());
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
