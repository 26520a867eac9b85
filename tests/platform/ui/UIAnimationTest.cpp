// Interface clips: played when the node is activated, looped or held at the end, and undone when
// stopped or deactivated; alpha fades the whole subtree through a canvas group.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIAnimation.h"
#include "support/UiFixture.h"

namespace {
using namespace Platform::UI;
using Key = UIAnimation::Key;

class UIAnimationTest : public UiTest::UiFixture {
 protected:
  UIAnimationTest() {
    node = AddRect("Flash", canvasNode, {100, 100}, {10, 20})->GetNode();
    node->SetActive(false);
    anim = node->AddComponent<UIAnimation>();
    anim->SetScaleKeys({{0.0f, {1, 1}}, {0.5f, {2, 2}}, {1.0f, {1, 1}}});
    anim->SetAlphaKeys({{0.0f, {1, 0}}, {1.0f, {0, 0}}});
    anim->SetPositionKeys({{0.0f, {0, 0}}, {1.0f, {0, 60}}});
  }
  Platform::Node* node = nullptr;
  UIAnimation* anim = nullptr;
};

TEST_F(UIAnimationTest, PlaysOnActivationAndHoldsTheLastPose) {
  node->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying());
  RunFrames(30);  // half a second
  EXPECT_NEAR(node->LocalScale().x, 2.0f, 1e-3f);
  EXPECT_NEAR(node->GetComponent<CanvasGroup>()->Alpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(node->GetComponent<RectTransform>()->AnchoredPosition().y, 50.0f, 1e-3f);
  RunFrames(40);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_NEAR(node->GetComponent<CanvasGroup>()->Alpha(), 0.0f, 1e-6f) << "a one-shot fade stays faded";
  EXPECT_NEAR(node->GetComponent<RectTransform>()->AnchoredPosition().y, 80.0f, 1e-3f);

  // Deactivated, the element is back as it was; activated again, the clip starts over.
  node->SetActive(false);
  EXPECT_EQ(node->GetComponent<CanvasGroup>()->Alpha(), 1.0f);
  EXPECT_EQ(node->GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(10, 20));
  EXPECT_EQ(node->LocalScale(), glm::vec3(1.0f));
  node->SetActive(true);
  RunFrames(15);
  EXPECT_NEAR(node->LocalScale().x, 1.5f, 1e-3f);
}

TEST_F(UIAnimationTest, LoopsUntilStopped) {
  anim->SetLoop(true);
  node->SetActive(true);
  RunFrames(90);  // one and a half turns
  EXPECT_TRUE(anim->IsPlaying());
  EXPECT_NEAR(anim->Time(), 0.5f, 1e-3f);
  EXPECT_NEAR(node->LocalScale().x, 2.0f, 1e-3f);
  anim->Stop();
  EXPECT_EQ(node->LocalScale(), glm::vec3(1.0f));
  RunFrames(5);
  EXPECT_EQ(node->LocalScale(), glm::vec3(1.0f));
}

}  // namespace
