// Simple clip playback: play by name, the end of a once clip, restarting when switched on again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/animation/AnimationComponents.h"
#include "platform/render/animation/SimpleAnimation.h"
#include "platform/templates/Templates.h"

namespace {

// Plays the clips of one SimpleAnimation by name and checks what happens at the end of a clip and
// after its node is switched off and on. Engine frames run the once clip and direct Tick calls the
// looping one, on a single node whose state carries over from step to step.
class SimpleAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::RegisterAnimationComponents(); }
  Platform::Engine _engine{Platform::EngineConfig{}};
};

TEST_F(SimpleAnimationTest, PlaysNamedClipsAndStopsAtTheEndOfAOnceClip) {
  Platform::Node* n = Platform::Templates::InstantiateJson(nlohmann::json::parse(R"({"name": "Pop",
      "components": [{"type": "SimpleAnimation", "clip": "Grow", "clips": [
        {"name": "Grow", "length": 0.25, "tracks": [{"path": "", "scale": [[0, 0], [0.25, 1]]}]},
        {"name": "Bob", "length": 1, "loop": true, "tracks": [{"path": "", "position": [[0, 0, 0, 0], [0.5, 0, 1, 0], [1, 0, 0, 0]]}]}]}]})"),
                                                           "Test/Pop");
  ASSERT_NE(n, nullptr);
  auto* anim = n->GetComponent<Platform::SimpleAnimation>();
  EXPECT_TRUE(anim->IsPlaying("Grow")) << "plays its default clip when switched on";
  // 30 frames are about 0.5 s, twice the length of Grow.
  for (int i = 0; i < 30; ++i) _engine.RunFrame();
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_NEAR(n->LocalScale().x, 1.0f, 1e-5f) << "holds the last pose";

  EXPECT_FALSE(anim->Play("Nope"));
  EXPECT_TRUE(anim->Play("Bob"));
  // Bob rises from 0 to 1 in 0.5 s, so it is at 0.5 here.
  anim->Tick(0.25f);
  EXPECT_NEAR(n->LocalPosition().y, 0.5f, 1e-4f);
  anim->Tick(10.0f);
  EXPECT_TRUE(anim->IsPlaying("Bob")) << "a looping clip goes on";

  // Bob was playing before the switch, so finding Grow shows that the default clip starts, not the
  // last one.
  n->SetActive(false);
  n->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("Grow")) << "switched on again, it starts over";
}

}  // namespace
