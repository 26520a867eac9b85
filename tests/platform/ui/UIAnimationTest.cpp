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
    _node = AddRect("Flash", _canvasNode, {100, 100}, {10, 20})->GetNode();
    _node->SetActive(false);
    _anim = _node->AddComponent<UIAnimation>();
    _anim->SetScaleKeys({{0.0f, {1, 1}}, {0.5f, {2, 2}}, {1.0f, {1, 1}}});
    _anim->SetAlphaKeys({{0.0f, {1, 0}}, {1.0f, {0, 0}}});
    _anim->SetPositionKeys({{0.0f, {0, 0}}, {1.0f, {0, 60}}});
  }
  Platform::Node* _node = nullptr;
  UIAnimation* _anim = nullptr;
};

TEST_F(UIAnimationTest, PlaysOnActivationAndHoldsTheLastPose) {
  _node->SetActive(true);
  EXPECT_TRUE(_anim->IsPlaying());
  RunFrames(30);  // half a second
  EXPECT_NEAR(_node->LocalScale().x, 2.0f, 1e-3f);
  EXPECT_NEAR(_node->GetComponent<CanvasGroup>()->Alpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(_node->GetComponent<RectTransform>()->AnchoredPosition().y, 50.0f, 1e-3f);
  RunFrames(40);
  EXPECT_FALSE(_anim->IsPlaying());
  EXPECT_NEAR(_node->GetComponent<CanvasGroup>()->Alpha(), 0.0f, 1e-6f) << "a one-shot fade stays faded";
  EXPECT_NEAR(_node->GetComponent<RectTransform>()->AnchoredPosition().y, 80.0f, 1e-3f);

  // Deactivated, the element is back as it was; activated again, the clip starts over.
  _node->SetActive(false);
  EXPECT_EQ(_node->GetComponent<CanvasGroup>()->Alpha(), 1.0f);
  EXPECT_EQ(_node->GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(10, 20));
  EXPECT_EQ(_node->LocalScale(), glm::vec3(1.0f));
  _node->SetActive(true);
  RunFrames(15);
  EXPECT_NEAR(_node->LocalScale().x, 1.5f, 1e-3f);
}

TEST_F(UIAnimationTest, LoopsUntilStopped) {
  _anim->SetLoop(true);
  _node->SetActive(true);
  RunFrames(90);  // one and a half turns
  EXPECT_TRUE(_anim->IsPlaying());
  EXPECT_NEAR(_anim->Time(), 0.5f, 1e-3f);
  EXPECT_NEAR(_node->LocalScale().x, 2.0f, 1e-3f);
  _anim->Stop();
  EXPECT_EQ(_node->LocalScale(), glm::vec3(1.0f));
  RunFrames(5);
  EXPECT_EQ(_node->LocalScale(), glm::vec3(1.0f));
}

}  // namespace
