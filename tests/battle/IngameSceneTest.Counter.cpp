// The aim and the throw back on a real stage: the minimum aim time, where each marker sends its
// weapon, a finger held through the group rotation, and no allocation while catching or aiming.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "battle/TurnBattleFixture.h"
#include "data/IngameRule.h"
#include "platform/render/Camera.h"
#include "stage/CameraFader.h"
#include "support/BattleFinger.h"
#include "support/CountingAllocator.h"
#include "weapons/FirstPersonHand.h"

namespace {

using Phase = Project::IngameScene::PlayingPhase;

class IngameSceneCounterTest : public TurnBattleTestSupport::TurnBattleFixture {
 protected:
  // One weapon caught with the finger still down, and the aim begun.
  bool CatchOneAndAim() {
    if (!StartInCatch(1)) return false;
    Down({400.0f, 500.0f});
    RunFrames(1);
    EnemyWeapon(FirstEnemy(), OnCatchRay(1.0f));
    Move({400.0f, 500.0f});
    return RunUntil([&] { return _scene->GetPlayingPhase() == Phase::CounterControl; }, 30);
  }
  // Holds the finger still until the aim has lasted that long (local seconds).
  void HoldFor(float seconds) {
    RunUntil(
        [&] {
          Move(_finger);
          return _scene->CounterControlTimer() >= seconds;
        },
        120);
  }
};

TEST_F(IngameSceneCounterTest, AReleaseBeforeTheMinimumAimDoesNotThrowButTheNextOneDoes) {
  ASSERT_TRUE(CatchOneAndAim());
  HoldFor(0.2f);
  Up();
  RunFrames(1);
  EXPECT_EQ(_scene->GetPlayingPhase(), Phase::CounterControl);
  EXPECT_FALSE(_scene->CounterControlCompleted());
  EXPECT_FLOAT_EQ(_scene->CounterControlTimer(), Project::IngameRule::COUNTER_CONTROL_MINIMUM_DRAG_TIME);
  EXPECT_EQ(View()->Markers().CounterMarkerVisibleCount(), 1) << "the marker waits for the next release";

  Down({450.0f, 520.0f});
  RunFrames(1);
  Move({460.0f, 520.0f});
  RunFrames(1);
  Up();
  RunFrames(1);
  EXPECT_TRUE(_scene->CounterControlCompleted());
  EXPECT_EQ(_scene->GetPlayingPhase(), Phase::CounterPlay);
  EXPECT_FALSE(_scene->IsDraggingMarker());
}

// The finger lifted in the short pause after the catch: a new touch takes the markers up again
// rather than leaving them dead under the finger until the release.
TEST_F(IngameSceneCounterTest, ATouchAfterTheFingerLeftInThePauseTakesTheMarkersAgain) {
  ASSERT_NE(StartInCatch(1), nullptr);
  Down({400.0f, 500.0f});
  RunFrames(1);
  EnemyWeapon(FirstEnemy(), OnCatchRay(1.0f));
  Move({400.0f, 500.0f});
  RunFrames(1);
  ASSERT_EQ(_scene->GetPlayingPhase(), Phase::CatchPlay);
  Up();
  ASSERT_TRUE(RunUntil([&] { return _scene->GetPlayingPhase() == Phase::CounterControl; }, 30));
  EXPECT_FALSE(_scene->IsDraggingMarker());

  Down({200.0f, 600.0f});
  RunFrames(1);
  Move({210.0f, 600.0f});
  RunFrames(1);
  EXPECT_TRUE(_scene->IsDraggingMarker());
  EXPECT_NEAR(Markers()->CatchMarker()->MarkerScreenPosition().x, 200.0f + 120.0f + 23.5f, 1e-3f);
  HoldFor(0.35f);
  Up();
  RunFrames(1);
  EXPECT_EQ(_scene->GetPlayingPhase(), Phase::CounterPlay);
}

// The throw lets its weapons go at the hand's release; a hand switched off mid-throw lets them go at
// once rather than leave the turn waiting for a release that will not come.
class IngameSceneThrowTest : public IngameSceneCounterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(IngameSceneThrowTest, TheWeaponsLeaveAtTheReleaseOrAtOnceWhenTheHandIsGone) {
  const bool handGone = GetParam();
  ASSERT_TRUE(CatchOneAndAim());
  HoldFor(0.35f);
  Up();
  RunFrames(1);
  ASSERT_EQ(_scene->GetPlayingPhase(), Phase::CounterPlay);
  EXPECT_TRUE(_scene->RightFPHand()->IsThrowing());
  EXPECT_EQ(View()->Markers().CounterMarkerVisibleCount(), 0) << "the markers go as the throw starts";
  if (handGone) _scene->HideFPHands();
  RunFrames(handGone ? 1 : static_cast<int>(Project::FirstPersonHand::THROW_RELEASE_TIME * 60.0f) + 1);
  EXPECT_EQ(_scene->GetEnemyBattleData().waitWeaponHitCount, 1);
  EXPECT_EQ(_scene->GetPlayer()->ShootWeapons().size(), 1u);
  EXPECT_EQ(_scene->RightFPHand()->CountWeapons(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hand, IngameSceneThrowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? std::string("HandGone") : std::string("HandThere");
                         });

TEST_F(IngameSceneCounterTest, EachMarkerSendsItsWeaponAtWhatItAims) {
  ASSERT_TRUE(CatchOneAndAim());

  // Aimed at the sky: ten units along the marker's ray, a little right and up.
  Move({200.0f, static_cast<float>(Platform::Input::ScreenSize().y)});
  RunFrames(2);
  ASSERT_FALSE(_scene->OutlineRaycastHitExists(0));
  // The weapon starts at the player's chest, so the aim is taken from there.
  const glm::vec3 chest =
      _scene->GetPlayer()->GetNode()->Position() + glm::vec3(0.0f, Project::IngameRule::CHARACTER_CENTER_HEIGHT, 0.0f);
  const Platform::Ray m = View()->Markers().CounterMarkerPointToRay(0);
  const glm::vec3 expected = glm::normalize(m.origin + 10.0f * m.direction + glm::vec3(0.1f, 0.05f, 0.0f) - chest);
  const Platform::Ray miss = _scene->GetHandToCounterMarkerRay(0);
  EXPECT_LT(glm::distance(miss.origin, chest), 1e-4f);
  EXPECT_LT(glm::distance(miss.direction, expected), 1e-4f);

  // Aimed at the thrower: the ray from the hand goes through him.
  TestSupport::BattleFinger finger(_scene);
  const auto enemy = finger.LivingEnemyOnScreen(1);
  ASSERT_TRUE(enemy.has_value());
  ASSERT_TRUE(RunUntil(
      [&] {
        const Platform::Ray ray = View()->Markers().CounterMarkerPointToRay(0);
        const glm::vec3 at = _scene->GetCameraFader()->Camera()->WorldToScreenPoint(ray.origin + ray.direction);
        Move(_finger + (*enemy - glm::vec2(at)) / (1.0f + Project::IngameRule::CATCH_MARKER_DRAG_COEF));
        return _scene->OutlineRaycastHitExists(0);
      },
      60));
  const Platform::Ray aimed = _scene->GetHandToCounterMarkerRay(0);
  const glm::vec3 target =
      FirstEnemy()->GetNode()->Position() + glm::vec3(0.0f, Project::IngameRule::CHARACTER_CENTER_HEIGHT, 0.0f);
  const glm::vec3 toTarget = target - aimed.origin;
  const float offLine = glm::length(toTarget - glm::dot(toTarget, aimed.direction) * aimed.direction);
  EXPECT_LT(offLine, 0.5f) << "the throw passes through the thrower's body";
}

TEST_F(IngameSceneCounterTest, AFingerHeldThroughTheGroupRotationKeepsTheMarkerAndTheHand) {
  ASSERT_NE(StartInCatch(1), nullptr);
  Down({300.0f, 400.0f});
  RunFrames(1);
  _scene->ChangePhaseToNextGroup(true);  // the same group throws again
  ASSERT_TRUE(RunUntil(
      [&] {
        Move({305.0f, 400.0f});
        return _scene->GetPlayingPhase() == Phase::CatchControl;
      },
      300));
  // The drag begun before the rotation goes on: the marker keeps its place relative to where the
  // finger first came down.
  Move({310.0f, 400.0f});
  RunFrames(1);
  EXPECT_TRUE(_scene->IsDraggingMarker());
  EXPECT_NEAR(Markers()->CatchMarker()->MarkerScreenPosition().x, 420.0f + 23.5f, 1e-3f);
  const glm::vec3 handOnScreen =
      _scene->GetCameraFader()->Camera()->WorldToScreenPoint(_scene->RightFPHand()->GetNode()->Position());
  EXPECT_NEAR(handOnScreen.x, 443.5f, 0.05f);
}

TEST_F(IngameSceneCounterTest, CatchingAndAimingAllocateNothingPerFrame) {
  ASSERT_NE(StartInCatch(1), nullptr);
  // The thrower's own throw and re-arming make their weapons (events, not frames): let them pass,
  // then keep the turn open and the sky clear of his axe.
  Project::Enemy* thrower = FirstEnemy();
  ASSERT_TRUE(RunUntil([&] { return !thrower->ShotWeapons().empty(); }, 300));
  RunFrames(90);
  thrower->DestroyShootWeapons();
  _scene->MutableEnemyBattleData().waitWeaponCatchCount = 99;
  RunFrames(1);
  Down({400.0f, 500.0f});
  RunFrames(1);
  EnemyWeapon(FirstEnemy(), {0.0f, -50.0f, 0.0f});  // in the air, nowhere near the marker
  for (int i = 0; i < 10; ++i) {
    Move({400.0f + static_cast<float>(i), 500.0f});
    RunFrames(1);
  }
  long long before = TestSupport::AllocationCount();
  for (int i = 0; i < 30; ++i) {
    Move({410.0f + static_cast<float>(i), 500.0f});
    RunFrames(1);
  }
  EXPECT_EQ(TestSupport::AllocationCount() - before, 0) << "catch drag, catch ray, arrival test";
  EXPECT_EQ(_scene->GetPlayingPhase(), Phase::CatchControl);

  EnemyWeapon(FirstEnemy(), OnCatchRay(1.0f));
  ASSERT_TRUE(RunUntil(
      [&] {
        Move(_finger);
        return _scene->GetPlayingPhase() == Phase::CounterControl;
      },
      30));
  for (int i = 0; i < 10; ++i) {
    Move({440.0f - static_cast<float>(i), 600.0f});
    RunFrames(1);
  }
  before = TestSupport::AllocationCount();
  for (int i = 0; i < 30; ++i) {
    Move({430.0f - static_cast<float>(i), 600.0f});
    RunFrames(1);
  }
  EXPECT_EQ(TestSupport::AllocationCount() - before, 0) << "aim drag and outline probes";
}

}  // namespace
