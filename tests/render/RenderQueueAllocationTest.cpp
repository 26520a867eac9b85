// A battle frame's draw lists are built into buffers made once: after the first frames, building
// them again allocates nothing, and neither does handing them to the GL backend. Counted through the
// global allocator, which this file replaces for the render test program (nothing else is changed:
// it only counts).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Render.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "support/CountingAllocator.h"
#include "support/RenderFigures.h"

namespace {

TEST(RenderAllocation, RebuildingTheDrawListsAllocatesNothing) {
  Platform::Engine engine{Platform::EngineConfig{.headless = true, .windowWidth = 720, .windowHeight = 1280}};
  Platform::Node* camNode = Platform::Node::Create("Camera");
  camNode->SetPosition({0, 1.7f, -3});
  auto* camera = camNode->AddComponent<Platform::Camera>();
  std::vector<TestSupport::Figure> figures;
  for (int i = 0; i < 40; ++i)
    figures.push_back(TestSupport::BuildFigure(
        nullptr, {static_cast<float>(i % 8) * 1.4f - 5.0f, 0, 5.0f + static_cast<float>(i / 8) * 3.0f},
        {0.9f, 0.5f, 0.2f, 1}, 0.025f));
  Platform::RenderQueue queue;
  for (int frame = 0; frame < 3; ++frame) {
    for (const auto& f : figures) f.Pose(0.3f * static_cast<float>(frame));
    queue.Build(*camera, Platform::LayerSelection::Scene);
  }
  const long long before = TestSupport::AllocationCount();
  for (int frame = 3; frame < 10; ++frame) {
    for (const auto& f : figures) f.Pose(0.3f * static_cast<float>(frame));  // everything moves: bounds are recomputed
    queue.Build(*camera, Platform::LayerSelection::Scene);
  }
  EXPECT_EQ(TestSupport::AllocationCount() - before, 0);
  EXPECT_GT(queue.VisibleCount(), 300u) << "the crowd is in view";
}

// Every pass of a real window's frame, the way the app installs them: outlined figures, sparks and a
// trail, and an interface of sprite, colour and text.
TEST(RenderAllocation, AWarmFrameInAWindowAllocatesNothing) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  Platform::Engine engine{Platform::EngineConfig{.headless = false, .windowWidth = 360, .windowHeight = 640}};
  if (engine.Headless()) GTEST_SKIP() << "no window: " << engine.WindowError();
  Platform::Resources::InitDefaultRoots(CT_TEST_BINARY_DIR);
  Platform::InstallBackends(engine);

  Platform::Node* camNode = Platform::Node::Create("Camera");
  camNode->SetPosition({0, 1.7f, -4});
  auto* camera = camNode->AddComponent<Platform::Camera>();
  camera->SetMain(true);
  Platform::Node::Create("Sun")->AddComponent<Platform::Light>();
  std::vector<TestSupport::Figure> figures;
  for (int i = 0; i < 6; ++i)
    figures.push_back(TestSupport::BuildFigure(nullptr, {static_cast<float>(i) * 1.2f - 3.0f, 0, 4.0f},
                                               {0.9f, 0.5f, 0.2f, 1}, 0.03f));

  Platform::Node* sparksNode = Platform::Node::Create("Sparks");
  sparksNode->SetPosition({0, 2, 3});
  auto* sparks = sparksNode->AddComponent<Platform::ParticleSystem>();
  // The batch's lists grow to the most the frame has ever held, so the effects hold steady: one burst
  // that outlives the test, and a trail that is full after its first dozen frames.
  Platform::ParticleSettings& s = sparks->MutableSettings();
  s.looping = false;
  s.rateOverTime = 0;
  s.bursts = {Platform::ParticleBurst{0.0f, 80, 80}};
  s.startLifetime = 30;
  s.startSpeed = 0.5f;
  s.startSize = 0.1f;
  s.blend = Platform::ParticleBlend::Additive;
  s.sprite = Platform::ParticleSprite::Star;
  sparks->Play();
  Platform::Node* comet = Platform::Node::Create("Comet");
  auto* trail = comet->AddComponent<Platform::ParticleSystem>();
  trail->MutableSettings().renderMode = Platform::ParticleRenderMode::Trail;
  trail->MutableSettings().startLifetime = 30;
  trail->MutableSettings().minVertexDistance = 0.05f;  // the comet moves farther every frame
  trail->SetMaxParticles(12);
  trail->Play();

  namespace UI = Platform::UI;
  Platform::Node* canvasNode = Platform::Node::Create("Canvas");
  canvasNode->AddComponent<UI::Canvas>();
  auto element = [&](const char* name, glm::vec2 at, glm::vec2 size) {
    Platform::Node* n = Platform::Node::Create(name, canvasNode);
    n->AddComponent<UI::RectTransform>()->SetSizeDelta(size);
    n->GetComponent<UI::RectTransform>()->SetAnchoredPosition(at);
    return n;
  };
  auto* coin = element("Coin", {-300, 800}, {120, 120})->AddComponent<UI::Image>();
  coin->SetSprite(UI::SpriteAtlas::Load(UI::DEFAULT_UI_ATLAS)->GetSprite("coin"));
  auto* gauge = element("Gauge", {0, -800}, {800, 60})->AddComponent<UI::Image>();
  gauge->SetType(UI::ImageType::Filled);
  auto* label = element("Label", {100, 800}, {600, 140})->AddComponent<UI::Text>();
  label->SetText("Score 42");
  label->SetFontSize(90);

  int frame = 0;
  auto runFrame = [&] {
    const float t = static_cast<float>(frame++) / 60.0f;
    for (const auto& f : figures) f.Pose(t * 6.0f);
    comet->SetPosition({std::sin(t * 4.0f) * 2.0f, 1.5f + std::cos(t * 4.0f), 3});
    gauge->SetFillAmount(0.5f + 0.5f * std::sin(t));
    engine.RunFrame();
  };
  // Buffers reach their size, the driver compiles what it compiles on first use. The other windows of
  // a parallel test run take the focus at any moment: the focus broadcast's lists grow here too.
  while (frame < 20) runFrame();
  Platform::World::Instance().BroadcastApplicationFocus(true);
  const long long before = TestSupport::AllocationCount();
  while (frame < 40) runFrame();
  EXPECT_EQ(TestSupport::AllocationCount() - before, 0);

  // The frame measured did hold every pass.
  EXPECT_EQ(sparks->ParticleCount(), 80);
  EXPECT_GE(UI::LastDrawStats().drawCalls, 1) << "the interface drew";
  EXPECT_GE(Platform::Render::Stats().drawCalls, UI::LastDrawStats().drawCalls + 3) << "scene, sparks and trail too";
}

}  // namespace
