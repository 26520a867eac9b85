// The effect templates the game ships: each builds, and each pooled or timed effect is over within the
// time the game gives it (a pool takes its instance back then, a caller destroys it), so nothing is
// ever cut off mid-flight. The showroom shows them all.
#include <gtest/gtest.h>

#include <vector>

#include "app/GameComponents.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Render.h"
#include "platform/render/animation/AnimationComponents.h"
#include "platform/render/particles/ParticleComponents.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/templates/SceneLoader.h"
#include "platform/ui/UI.h"
#include "presentation/EffectShowcase.h"
#include "support/GameFixture.h"
#include "vorn/effects/EffectManager.h"

namespace {

using Project::EffectShowcase;

class ShippedEffectsTest : public TestSupport::GameFixture {
 protected:
  ShippedEffectsTest() {
    Platform::Render::RegisterComponents();
    Platform::UI::RegisterComponents();
    Platform::RegisterParticleComponents();
    Platform::RegisterAnimationComponents();
    Project::RegisterGameComponents();
  }
  static int LiveParticles(const Platform::Node* n) {
    int count = 0;
    for (auto* ps : n->GetComponentsInChildren<Platform::ParticleSystem>(true)) count += ps->ParticleCount();
    return count;
  }
};

TEST_F(ShippedEffectsTest, EveryEffectBuildsAndEndsWithinItsTime) {
  Platform::Node* root = Platform::Node::Create("Root");
  auto* manager = Platform::Node::Create("EffectManager", root)->AddComponent<Vorn::EffectManager>();
  manager->Initialize();
  Platform::Node* stage = Platform::Node::Create("Stage");
  for (const EffectShowcase::Entry& e : EffectShowcase::Entries()) {
    Platform::Log::Capture capture;
    Platform::Ref<Platform::Node> fx(manager->Play(e.effectId, stage));
    ASSERT_TRUE(fx) << e.label;
    EXPECT_EQ(capture.Count(Platform::Log::Level::Warning) + capture.Count(Platform::Log::Level::Error), 0u)
        << e.label << ": " << (capture.Entries().empty() ? "" : capture.Entries()[0].text);
    const auto systems = fx->GetComponentsInChildren<Platform::ParticleSystem>(true);
    if (e.mode == EffectShowcase::Mode::Keep) {
      // Model effects held by their players (the hostage's balloons): they must not go by themselves.
      EXPECT_FALSE(fx->GetComponentsInChildren<Platform::MeshRenderer>(true).empty()) << e.label;
      RunFrames(180);
      EXPECT_TRUE(fx) << e.label;
      EXPECT_GT(LiveParticles(fx.Get()), 0) << e.label << " keeps its particles going";
    } else {
      ASSERT_FALSE(systems.empty()) << e.label;
      for (const auto* ps : systems) {
        EXPECT_FALSE(ps->Settings().looping) << e.label << "/" << ps->GetNode()->Name();
        EXPECT_EQ(ps->Settings().stopAction, Platform::ParticleStopAction::None)
            << e.label << "/" << ps->GetNode()->Name() << ": the pool or the caller owns the node";
      }
      RunFrames(3);
      EXPECT_GT(LiveParticles(fx.Get()), 0) << e.label << " shows something at once";
      RunFrames(static_cast<int>(e.duration * 60.0f) - 4);
      EXPECT_EQ(LiveParticles(fx.Get()), 0) << e.label << " is cut off when its " << e.duration << " s are up";
    }
    Platform::Destroy(fx.Get());
    RunFrames(1);
  }
}

TEST_F(ShippedEffectsTest, TheShowroomPlaysEveryEffect) {
  Platform::Log::Capture capture;
  ASSERT_NE(Platform::SceneLoader::LoadSceneNow("Showroom"), nullptr);
  RunFrames(240);
  for (const auto& e : capture.Entries()) EXPECT_LT(e.level, Platform::Log::Level::Warning) << e.text;
  Platform::Scene* scene = _engine.GetWorld().GetSceneByName("Showroom");
  ASSERT_NE(scene, nullptr);
  Platform::Node* showroom = scene->GetRoot(0);
  auto* showcase = showroom->GetComponentInChildren<EffectShowcase>();
  ASSERT_NE(showcase, nullptr);
  const size_t count = EffectShowcase::Entries().size();
  for (size_t i = 0; i < count; ++i) ASSERT_NE(showcase->Stand(i), nullptr);
  // Four seconds in, the fastest stands have replayed several times and the kept models once.
  EXPECT_GT(showcase->PlayCount(), static_cast<int>(2 * count));
  ASSERT_NE(showroom->Find("Labels"), nullptr);
  EXPECT_EQ(showroom->Find("Labels")->ChildCount(), count);
}

}  // namespace
