// The particle pass on a real window (Xvfb here): glowing and solid sprites where the camera puts
// them, hidden by what stands in front of them, in a handful of draw calls; and the interface's own
// sprites, blended and added, over its images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Render.h"
#include "platform/render/particles/ParticleComponents.h"
#include "platform/render/particles/ParticlePass.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "support/Screenshot.h"

namespace {

// A small portrait window; the first test checks the picture's width against it, so a wrong size
// shows up before the sampled points mislead.
constexpr int WIDTH = 320, HEIGHT = 480;

// Each test runs on its own engine, made in SetUp and destroyed with the fixture. SetUp installs
// only the scene and particle passes; the test that needs the interface adds that itself.
class ParticleDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here also keeps the test body from running, so the bodies may use _engine without
    // checking it.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    _engine = std::make_unique<Platform::Engine>(
        Platform::EngineConfig{.headless = false, .windowWidth = WIDTH, .windowHeight = HEIGHT});
    if (_engine->Headless()) GTEST_SKIP() << "no window: " << _engine->WindowError();
    Platform::Render::Install(*_engine);
    Platform::InstallParticlePass(*_engine);
    Platform::RegisterParticleComponents();
  }
  // Builds a system that shows exactly one still sprite: no steady rate, one burst of a single
  // particle, no speed, a point shape and a lifetime well beyond the few frames drawn. The
  // caller's fields are spliced in after a comma, so they must be non-empty JSON members without a
  // trailing comma.
  Platform::Node* Sprite(const glm::vec3& at, const std::string& fields) {
    const std::string json = R"({"name": "Sprite", "components": [{"type": "ParticleSystem", "rateOverTime": 0,
        "bursts": [{"count": 1}], "startSpeed": 0, "startLifetime": 10, "shape": {"type": "Point"}, )" +
                             fields + "}]}";
    // The parser throws on malformed text, so a mistake in the fields fails the test here.
    Platform::Node* node = Platform::Templates::InstantiateJson(nlohmann::json::parse(json), "Test/Sprite");
    node->SetPosition(at);
    return node;
  }
  std::unique_ptr<Platform::Engine> _engine;
};

TEST_F(ParticleDrawTest, SpritesShowWhereTheyAreAndHideBehindTheScene) {
  Platform::Node* camNode = Platform::Node::Create("Camera");
  auto* cam = camNode->AddComponent<Platform::Camera>();
  cam->SetMain(true);
  cam->SetBackgroundColor({0, 0, 0, 1});
  Platform::Node* wall = Platform::Node::Create("Wall");
  // The wall must cover the hidden sprite's centre as seen from the camera at the origin. The line
  // to (0, -1.2, 9) passes the wall's depth of 6 at y = -0.8, inside a unit box scaled to reach
  // from -1.8 to -0.6.
  wall->SetPosition({0, -1.2f, 6});
  wall->SetLocalScale({1.2f, 1.2f, 0.2f});
  auto* r = wall->AddComponent<Platform::MeshRenderer>();
  r->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Box));
  r->GetMaterial()->SetColor(Platform::Material::COLOR, {0.1f, 0.2f, 0.9f, 1});

  const glm::vec3 glow(-1.0f, 0.8f, 5), solid(1.0f, 0.8f, 5), hidden(0, -1.2f, 9);
  Sprite(glow, R"("startSize": 1, "startColor": [1, 1, 1, 1], "blend": "Additive")");
  Sprite(solid, R"("startSize": 1, "startColor": [1, 0, 0, 1], "sprite": "Disc")");
  Sprite(hidden, R"("startSize": 1, "startColor": [1, 1, 1, 1], "sprite": "Disc")");
  for (int i = 0; i < 3; ++i) _engine->RunFrame();

  const TestSupport::Picture pic = TestSupport::Shoot(*_engine, std::string(CT_TEST_BINARY_DIR) + "/particle_draw.png");
  ASSERT_TRUE(pic);
  ASSERT_EQ(pic.w, WIDTH);

  const glm::vec3 g = pic.At(cam->WorldToScreenPoint(glow));
  EXPECT_GT(g.x + g.y + g.z, 2.5f) << "the glow's core is near white";
  // The sprite is one unit wide, so 0.4 from its centre is still inside its edge at 0.5, where a
  // soft glow has faded.
  const glm::vec3 edge = pic.At(cam->WorldToScreenPoint(glow + glm::vec3(0.4f, 0, 0)));
  EXPECT_LT(edge.x, g.x - 0.3f) << "and soft towards its edge";
  const glm::vec3 s = pic.At(cam->WorldToScreenPoint(solid));
  EXPECT_GT(s.x, 0.9f);
  EXPECT_LT(s.y + s.z, 0.1f) << "a solid red disc";
  const glm::vec3 behind = pic.At(cam->WorldToScreenPoint(hidden));
  // The sprite is white and the wall mostly blue, so red would rise level with blue if the sprite
  // showed through.
  EXPECT_GT(behind.z, behind.x + 0.3f) << "the sprite behind the wall is hidden by it";
  // The least possible is one draw for the wall, one for the additive glow and one for the two
  // discs, which share a blend.
  EXPECT_GE(Platform::Render::Stats().drawCalls, 3) << "the scene, then the sprites by blending";
  EXPECT_LE(Platform::Render::Stats().drawCalls, 6);
}

TEST_F(ParticleDrawTest, InterfaceSpritesShowOverTheInterfaceInBothBlends) {
  Platform::Resources::InitDefaultRoots(CT_TEST_BINARY_DIR);
  Platform::UI::RegisterComponents();
  Platform::UI::Install(*_engine);
  Platform::Node::Create("Camera")->AddComponent<Platform::Camera>()->SetMain(true);
  Platform::Node* canvas = Platform::Node::Create("Canvas");
  auto* ui = canvas->AddComponent<Platform::UI::Canvas>();
  Platform::Node* back = Platform::Node::Create("Back", canvas);
  back->AddComponent<Platform::UI::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  back->AddComponent<Platform::UI::Image>()->SetColor({0.1f, 0.1f, 0.5f, 1});
  const glm::vec2 blended(-250, 300), added(250, 300);  // canvas units from its centre
  for (auto [at, fields] : {std::pair{blended, R"("startColor": [1, 0, 0, 1], "sprite": "Disc")"},
                            std::pair{added, R"("startColor": [0, 1, 0, 1], "sprite": "Disc", "blend": "Additive")"}}) {
    Platform::Node* sprite = Sprite({0, 0, 0}, std::string(R"("startSize": 200, )") + fields);
    sprite->SetLayer(Platform::Render::UI_LAYER);
    sprite->SetParent(canvas, false);
    // Placed after joining the canvas, because the offset is in canvas units from the centre.
    sprite->SetLocalPosition({at.x, at.y, 0});
  }
  for (int i = 0; i < 3; ++i) _engine->RunFrame();
  const TestSupport::Picture pic =
      TestSupport::Shoot(*_engine, std::string(CT_TEST_BINARY_DIR) + "/particle_interface.png");
  ASSERT_TRUE(pic);
  // Scales a canvas offset to pixels and adds it to the middle of the picture. On a canvas 960
  // units wide shown over 320 pixels, x = -250 would land at 160 - 83 = 77.
  auto onScreen = [&](glm::vec2 canvasAt) {
    return glm::vec2(pic.w, pic.h) * 0.5f + canvasAt * (ui->ScreenSize() / ui->Size());
  };
  const glm::vec3 red = pic.At(onScreen(blended)), green = pic.At(onScreen(added));
  EXPECT_GT(red.x, 0.9f);
  EXPECT_LT(red.z, 0.1f) << "the blended sprite covers the image behind it";
  EXPECT_GT(green.y, 0.9f);
  // Adding green leaves the backdrop's 0.5 of blue in place; a covering blend would have removed
  // it.
  EXPECT_GT(green.z, 0.4f) << "the added sprite lights the image behind it";
}

}  // namespace
