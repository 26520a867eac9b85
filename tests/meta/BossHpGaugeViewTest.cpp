/*
 * Checks that a boss drives its gauge on the HUD: shown full above its head, then counting down as
 * hits land. The fixture builds a camera, the HUD and a boss with 20 hit points from an inline
 * template, then hands the camera and the gauge to the boss. From there the tests act on the boss
 * and read the gauge, running frames in between because the shown value is animated.
 */
#include "meta/BossHpGaugeView.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "meta/HudFixture.h"
#include "platform/render/Camera.h"
#include "stage/Boss.h"

namespace {

using HudTest::FramesFor;
using HudTest::HudFixture;
using Project::BossHpGaugeView;

class BossHpGaugeViewTest : public HudFixture {
 protected:
  void SetUp() override {
    Platform::Node* cameraNode = Platform::Node::Create("GameCamera");
    _camera = cameraNode->AddComponent<Platform::Camera>();
    _view = BuildView();
    ASSERT_NE(_view, nullptr);
    _view->Initialize(1, 1, 3, true, *_data);
    _gauge = _view->GetBossHpView();
    Platform::Node* bossNode = Platform::Templates::InstantiateJson(
        nlohmann::json{{"name", "Boss"}, {"components", {{{"type", "Boss"}, {"_maxHp", 20}}}}}, "test boss");
    ASSERT_NE(bossNode, nullptr);
    bossNode->SetPosition({0.0f, 0.0f, 20.0f});
    _boss = bossNode->GetComponent<Project::Boss>();
    RunFrames(1);
    _boss->Initialize(_camera, _gauge);
  }
  Platform::Camera* _camera = nullptr;
  Project::IngameView* _view = nullptr;
  BossHpGaugeView* _gauge = nullptr;
  Project::Boss* _boss = nullptr;
};

TEST_F(BossHpGaugeViewTest, TheBossShowsTheGaugeAboveItsHeadAndFull) {
  _boss->ShowHpGauge();
  EXPECT_TRUE(_gauge->GetNode()->ActiveInHierarchy());
  EXPECT_EQ(_gauge->MaxHp(), _boss->MaxHp());
  EXPECT_EQ(_gauge->ShownHp(), _boss->MaxHp());
  EXPECT_FLOAT_EQ(_gauge->GaugeImage()->FillAmount(), 1.0f);
  // Straight ahead of the camera, 4.5 above the boss: centred across, above the middle.
  EXPECT_NEAR(_gauge->GetNode()->LocalPosition().x, 0.0f, 1.0f);
  EXPECT_GT(_gauge->GetNode()->LocalPosition().y, 100.0f);
}

TEST_F(BossHpGaugeViewTest, ASecondHitAnimatesOnFromTheValueOnShow) {
  _boss->ShowHpGauge();
  const int maxHp = _gauge->MaxHp();
  ASSERT_EQ(maxHp, 20);
  _boss->Damage(4, false);
  RunFrames(FramesFor(0.125f));
  // The hit takes 20 to 16, so a value strictly between them shows that the animation is still
  // under way.
  const int midway = _gauge->ShownHp();
  EXPECT_LT(midway, maxHp);
  EXPECT_GT(midway, maxHp - 4);
  const float fillMidway = _gauge->GaugeImage()->FillAmount();
  // Lands while the first animation is still running, which is the case under test.
  _boss->Damage(100, false);  // never below 0
  RunFrames(1);
  // One frame in, a run restarted from a full bar would stand above the fill noted before the hit.
  EXPECT_LE(_gauge->GaugeImage()->FillAmount(), fillMidway) << "from the shown value, not from the top";
  EXPECT_GT(_gauge->GaugeImage()->FillAmount(), 0.0f);
  // The extra frame keeps rounding of the duration to whole frames from leaving the animation just
  // short of its end.
  RunFrames(FramesFor(BossHpGaugeView::GAUGE_ANIM_DURATION) + 1);
  EXPECT_EQ(_gauge->ShownHp(), 0);
  EXPECT_FLOAT_EQ(_gauge->GaugeImage()->FillAmount(), 0.0f);
}

}  // namespace
