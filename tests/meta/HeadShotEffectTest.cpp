/*
 * Plays head-shot texts out of an effect pool and checks where they end up. The fixture sets up an
 * effect manager with two small in-memory templates, a tilted camera and a stage node. The tests
 * borrow an element with PlayPool, start the text on it with Play and then run frames. Heights are
 * compared with the place PlayPool put the element, as a reused one may still carry its last rise.
 */
#include "meta/HeadShotEffect.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "meta/HudFixture.h"
#include "platform/render/Camera.h"
#include "vorn/effects/EffectManager.h"

namespace {

using HudTest::FramesFor;
using HudTest::HudFixture;
using Project::HeadShotEffect;

class HeadShotEffectTest : public HudFixture {
 protected:
  static constexpr int EFFECT_ID = 901;
  static constexpr int NESTED_EFFECT_ID = 902;
  static constexpr int POOL_SIZE = 3;
  void SetUp() override {
    Platform::Node* managerNode = Platform::Node::Create("EffectManager");
    _manager = managerNode->AddComponent<Vorn::EffectManager>();
    _manager->Initialize();
    _manager->OnLoadTemplate = [](int id) -> Vorn::EffectTemplate {
      // Here the component sits on the child "Text", not on the root "Spark", so a test has to
      // look for it with GetComponentInChildren.
      if (id == NESTED_EFFECT_ID)
        return std::make_shared<const nlohmann::json>(nlohmann::json{
            {"name", "Spark"}, {"children", {{{"name", "Text"}, {"components", {{{"type", "HeadShotEffect"}}}}}}}});
      if (id != EFFECT_ID) return nullptr;
      return std::make_shared<const nlohmann::json>(
          nlohmann::json{{"name", "HeadShot"}, {"components", {{{"type", "HeadShotEffect"}}}}});
    };
    _manager->AddToPool(EFFECT_ID, POOL_SIZE);
    _manager->AddToPool(NESTED_EFFECT_ID, 1);
    Platform::Node* cameraNode = Platform::Node::Create("GameCamera");
    // Turned away from the identity so that an unrotated text fails the facing check: its dot
    // product would be about 0.96, far outside the 1e-4 tolerance.
    cameraNode->SetEulerAngles({10.0f, 30.0f, 0.0f});
    _camera = cameraNode->AddComponent<Platform::Camera>();
    _stage = Platform::Node::Create("Stage");
    RunFrames(1);
  }
  Vorn::EffectManager* _manager = nullptr;
  Platform::Camera* _camera = nullptr;
  Platform::Node* _stage = nullptr;
};

TEST_F(HeadShotEffectTest, RisesOverTheHeadFacingTheCamera) {
  auto element = _manager->PlayPool(EFFECT_ID, _stage, {2.0f, 1.0f, 10.0f}, 1.0f);
  ASSERT_NE(element, nullptr);
  auto* effect = element->Node()->GetComponent<HeadShotEffect>();
  ASSERT_NE(effect, nullptr);
  effect->Play(_camera);
  const glm::quat facing = _camera->GetNode()->Rotation();
  EXPECT_NEAR(glm::dot(element->Node()->Rotation(), facing), 1.0f, 1e-4f);
  RunFrames(1);
  // Placed at 1.0, the text is already 1.5 higher after a single frame, so the start rise is a
  // jump and not part of the animation.
  EXPECT_GT(element->Node()->LocalPosition().y, 2.5f - 1e-3f);
  RunFrames(FramesFor(HeadShotEffect::ANIM_DURATION) + 2);
  EXPECT_NEAR(element->Node()->LocalPosition().y, 1.0f + HeadShotEffect::START_RISE + HeadShotEffect::ANIM_RISE, 1e-3f);
  EXPECT_NEAR(element->Node()->LocalPosition().x, 2.0f, 1e-4f);
}

TEST_F(HeadShotEffectTest, ThePoolLendsNoMoreThanItHoldsAndTakesThemBack) {
  std::vector<std::shared_ptr<Vorn::EffectPoolElement>> lent;
  // Five requests go to a pool of three; the refused ones come back null and are skipped.
  for (int i = 0; i < POOL_SIZE + 2; ++i) {
    auto element = _manager->PlayPool(EFFECT_ID, _stage, {0.0f, 1.0f, 10.0f}, 0.5f);
    if (!element) continue;
    element->Node()->GetComponent<HeadShotEffect>()->Play(_camera);
    lent.push_back(element);
  }
  EXPECT_EQ(static_cast<int>(lent.size()), POOL_SIZE) << "a busy pool shows no extra text";
  EXPECT_EQ(_manager->PoolInUseCount(EFFECT_ID), POOL_SIZE);
  // 36 frames, enough to outlast the 30 of a 0.5 second hand-out.
  RunFrames(FramesFor(0.6f));
  EXPECT_EQ(_manager->PoolInUseCount(EFFECT_ID), 0);
  // Taken back mid-rise or not, a new hand-out rises from where it is put.
  auto again = _manager->PlayPool(EFFECT_ID, _stage, {0.0f, 1.0f, 10.0f}, 0.5f);
  ASSERT_NE(again, nullptr);
  again->Node()->GetComponent<HeadShotEffect>()->Play(_camera);
  RunFrames(FramesFor(HeadShotEffect::ANIM_DURATION) + 2);
  // 1.0 plus the two rises, 2.0 together. Rising from the last end at 3.0 would give 5.0.
  EXPECT_NEAR(again->Node()->LocalPosition().y, 3.0f, 1e-3f);
}

// The shipped head shot is a spark with the text below it: the pool places the spark, not the text,
// so every use must rise from the same rest height instead of from where the last one ended.
TEST_F(HeadShotEffectTest, ATextInsideAPooledEffectRisesTheSameOnEveryUse) {
  for (int use = 0; use < 3; ++use) {
    auto element = _manager->PlayPool(NESTED_EFFECT_ID, _stage, {0.0f, 1.0f, 10.0f}, 0.5f);
    ASSERT_NE(element, nullptr) << "use " << use;
    auto* text = element->Node()->GetComponentInChildren<HeadShotEffect>();
    ASSERT_NE(text, nullptr);
    text->Play(_camera);
    RunFrames(FramesFor(HeadShotEffect::ANIM_DURATION) + 2);
    // Local to the spark, so the 1.0 of the placing is not in it. Rises that piled up would read
    // 2, 4 and 6.
    EXPECT_NEAR(text->GetNode()->LocalPosition().y, HeadShotEffect::START_RISE + HeadShotEffect::ANIM_RISE, 1e-3f)
        << "use " << use;
    // The pool holds one element, so it has to be back before the next use or PlayPool would
    // return null.
    RunFrames(FramesFor(0.3f));
  }
}

}  // namespace
