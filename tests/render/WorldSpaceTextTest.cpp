// A world-space canvas drawn in a real window: a sign in the scene lands where the camera sees its
// world position, at the size its distance gives it, and nothing of one behind the camera is drawn.
// The head-shot text, from its template, is kept as a picture under build/<flavour>/artefacts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "meta/HeadShotEffect.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "support/RenderScene.h"
#include "support/Screenshot.h"

namespace {

using Platform::Node;

const Platform::Color SKY{0.2f, 0.3f, 0.5f, 1.0f};

class WorldSpaceText : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    _engine = std::make_unique<Platform::Engine>(
        Platform::EngineConfig{.headless = false, .windowWidth = 540, .windowHeight = 960});
    if (_engine->Headless()) GTEST_SKIP() << "no window: " << _engine->WindowError();
    Platform::Resources::InitDefaultRoots(CT_TEST_BINARY_DIR);
    Platform::InstallBackends(*_engine);
    Platform::RegisterEngineComponents();
    Project::RegisterGameComponents();
    _camera = TestSupport::AddMainCamera({0, 0, 0}, {0, 0, 0}, SKY);
  }
  // A world-space canvas at position holding one red square of one world unit.
  Node* Sign(const glm::vec3& position) {
    Node* sign = Node::Create("Sign");
    sign->SetPosition(position);
    sign->SetLocalScale(glm::vec3(0.01f));
    sign->AddComponent<Platform::UI::Canvas>()->SetRenderMode(Platform::UI::CanvasRenderMode::WorldSpace);
    Node* square = Node::Create("Square", sign);
    square->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta({100, 100});
    square->AddComponent<Platform::UI::Image>()->SetColor({0.95f, 0.1f, 0.1f, 1});
    return sign;
  }
  std::string Artefact(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(CT_TEST_BINARY_DIR) / "artefacts";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }
  std::unique_ptr<Platform::Engine> _engine;
  Platform::Camera* _camera = nullptr;
};

TEST_F(WorldSpaceText, ASignLandsWhereTheCameraSeesIt) {
  const glm::vec3 where{1.0f, 1.5f, 10.0f};
  Sign(where);
  Sign({0.0f, 0.0f, -10.0f});  // behind the camera
  _engine->RunFrame();
  const TestSupport::Picture pic = TestSupport::Shoot(*_engine, Artefact("world_space_sign.png"));
  ASSERT_TRUE(pic);
  EXPECT_EQ(Platform::UI::LastDrawStats().vertices, 6) << "one quad: the sign behind the camera draws nothing";
  const glm::vec3 centre = _camera->WorldToScreenPoint(where);
  const glm::vec3 edge = _camera->WorldToScreenPoint(where + glm::vec3(0.5f, 0, 0));
  const float halfSide = edge.x - centre.x;
  ASSERT_GT(halfSide, 5.0f);
  const glm::vec3 inside = pic.At(glm::vec2(centre) + glm::vec2(halfSide * 0.8f, 0.0f));
  const glm::vec3 outside = pic.At(glm::vec2(centre) + glm::vec2(halfSide * 1.3f, 0.0f));
  EXPECT_GT(inside.x, 0.8f);
  EXPECT_LT(inside.y, 0.3f);
  EXPECT_NEAR(outside.x, SKY.x, 0.05f);
}

TEST_F(WorldSpaceText, TheHeadShotTextRisesFacingTheCamera) {
  _camera->GetNode()->SetEulerAngles({10, 0, 0});
  Node* text = Platform::Templates::Instantiate("Ingame/UI/HeadShotText");
  ASSERT_NE(text, nullptr);
  text->SetPosition({0, 0, 12});
  _engine->RunFrame();
  text->GetComponent<Project::HeadShotEffect>()->Play(_camera);
  for (int f = 0; f < 60; ++f) _engine->RunFrame();
  const TestSupport::Picture pic = TestSupport::Shoot(*_engine, Artefact("headshot_text.png"));
  ASSERT_TRUE(pic);
  EXPECT_GT(Platform::UI::LastDrawStats().vertices, 6 * 10) << "the letters are drawn";
  // The text's centre, risen 2 units over where it was put, shows red or its white outline.
  const glm::vec3 at = _camera->WorldToScreenPoint(text->Position());
  ASSERT_GT(at.z, 0.0f);
  int lit = 0;
  for (int dx = -60; dx <= 60; dx += 4) {
    const glm::vec3 c = pic.At(glm::vec2(at) + glm::vec2(static_cast<float>(dx), 0.0f));
    if (c.x > 0.8f) ++lit;
  }
  EXPECT_GT(lit, 5);
}

}  // namespace
