// The particle pass on a real window (Xvfb here): glowing and solid sprites where the camera puts
// them, hidden by what stands in front of them, in a handful of draw calls.
#include <gtest/gtest.h>
#include <stb_image.h>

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
#include "platform/templates/Templates.h"

namespace {

constexpr int WIDTH = 320, HEIGHT = 480;

// Needs a real window, because the checks read pixels from a screenshot. Without a display, or
// when the engine falls back to headless, SetUp skips and the test body does not run.
class ParticleDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    engine = std::make_unique<Platform::Engine>(
        Platform::EngineConfig{.headless = false, .windowWidth = WIDTH, .windowHeight = HEIGHT});
    if (engine->Headless()) GTEST_SKIP() << "no window: " << engine->WindowError();
    Platform::Render::Install(*engine);
    Platform::InstallParticlePass(*engine);
    // The templates built by Sprite name the type "ParticleSystem", so it must be registered
    // before the first of them is instantiated.
    Platform::RegisterParticleComponents();
  }
  // Places a single particle that stays put: one burst of one, no rate, no speed, a point shape
  // and a life of 10 seconds. The fields are pasted in after a comma, so they must be at least one
  // JSON member with no trailing comma.
  void Sprite(const glm::vec3& at, const std::string& fields) {
    const std::string json = R"({"name": "Sprite", "components": [{"type": "ParticleSystem", "rateOverTime": 0,
        "bursts": [{"count": 1}], "startSpeed": 0, "startLifetime": 10, "shape": {"type": "Point"}, )" + fields + "}]}";
    Platform::Templates::InstantiateJson(nlohmann::json::parse(json), "Test/Sprite")->SetPosition(at);
  }
  // RGB at a screen point (origin bottom-left), 0..1.
  glm::vec3 Pixel(const unsigned char* px, const glm::vec3& screen) const {
    // Image rows run from the top while screen y runs from the bottom, so screen y 0 reads row
    // 479. The point must lie inside the window, as nothing is clamped.
    const int x = static_cast<int>(screen.x), y = HEIGHT - 1 - static_cast<int>(screen.y);
    const unsigned char* p = px + (static_cast<size_t>(y) * WIDTH + x) * 4;
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  std::unique_ptr<Platform::Engine> engine;
};

TEST_F(ParticleDrawTest, SpritesShowWhereTheyAreAndHideBehindTheScene) {
  Platform::Node* camNode = Platform::Node::Create("Camera");
  auto* cam = camNode->AddComponent<Platform::Camera>();
  cam->SetMain(true);
  cam->SetBackgroundColor({0, 0, 0, 1});
  Platform::Node* wall = Platform::Node::Create("Wall");
  wall->SetPosition({0, -1.2f, 6});
  wall->SetLocalScale({1.2f, 1.2f, 0.2f});
  auto* r = wall->AddComponent<Platform::MeshRenderer>();
  r->SetMesh(Platform::Primitives::Get(Platform::PrimitiveType::Box));
  r->GetMaterial()->SetColor(Platform::Material::COLOR, {0.1f, 0.2f, 0.9f, 1});

  // Seen from the origin, the hidden sprite at depth 9 crosses the wall's depth of 6 at y = -1.2 *
  // 6 / 9 = -0.8, only 0.4 above the wall's centre, so the wall covers the sampled point.
  const glm::vec3 glow(-1.0f, 0.8f, 5), solid(1.0f, 0.8f, 5), hidden(0, -1.2f, 9);
  Sprite(glow, R"("startSize": 1, "startColor": [1, 1, 1, 1], "blend": "Additive")");
  Sprite(solid, R"("startSize": 1, "startColor": [1, 0, 0, 1], "sprite": "Disc")");
  Sprite(hidden, R"("startSize": 1, "startColor": [1, 1, 1, 1], "sprite": "Disc")");
  for (int i = 0; i < 3; ++i) engine->RunFrame();

  const std::string path = std::string(CT_TEST_BINARY_DIR) + "/particle_draw.png";
  engine->RequestScreenshot(path);
  // The request is served while a frame runs, so the result can be asked for only after this one.
  engine->RunFrame();
  ASSERT_TRUE(engine->LastScreenshotOk());
  int w = 0, h = 0, channels = 0;
  // The last 4 forces four channels whatever the file holds, which is the stride Pixel relies on.
  // The deleter frees the image even when an ASSERT leaves early.
  std::unique_ptr<unsigned char, void (*)(void*)> px(stbi_load(path.c_str(), &w, &h, &channels, 4), stbi_image_free);
  ASSERT_NE(px, nullptr);
  ASSERT_EQ(w, WIDTH);

  const glm::vec3 g = Pixel(px.get(), cam->WorldToScreenPoint(glow));
  EXPECT_GT(g.x + g.y + g.z, 2.5f) << "the glow's core is near white";
  // A sprite of size 1 reaches 0.5 from its centre, so 0.4 is still on it but close to the rim.
  const glm::vec3 edge = Pixel(px.get(), cam->WorldToScreenPoint(glow + glm::vec3(0.4f, 0, 0)));
  EXPECT_LT(edge.x, g.x - 0.3f) << "and soft towards its edge";
  const glm::vec3 s = Pixel(px.get(), cam->WorldToScreenPoint(solid));
  EXPECT_GT(s.x, 0.9f);
  EXPECT_LT(s.y + s.z, 0.1f) << "a solid red disc";
  const glm::vec3 behind = Pixel(px.get(), cam->WorldToScreenPoint(hidden));
  // A white sprite would give equal red and blue, so a clear lead of blue means the wall's colour
  // is on top.
  EXPECT_GT(behind.z, behind.x + 0.3f) << "the sprite behind the wall is hidden by it";
  // Three is one call for the wall and one for each of the two blendings, additive and the default
  // that both discs use.
  EXPECT_GE(Platform::Render::Stats().drawCalls, 3) << "the scene, then the sprites by blending";
  EXPECT_LE(Platform::Render::Stats().drawCalls, 6);
}

}  // namespace
