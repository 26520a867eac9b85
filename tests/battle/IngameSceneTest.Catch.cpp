// Catching on a real stage: the drag mapping from the finger to the marker and the hand, what the
// catch ray takes in one frame, and how many of the caught weapons the hand keeps.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "battle/TurnBattleFixture.h"
#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "frame/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "stage/CameraFader.h"
#include "support/CaseNames.h"
#include "weapons/FirstPersonHand.h"

namespace {

using Phase = Project::IngameScene::PlayingPhase;
using Project::IngameRule;
using TurnBattleTestSupport::StandInWeapon;

class IngameSceneCatchTest : public TurnBattleTestSupport::TurnBattleFixture {};

TEST_F(IngameSceneCatchTest, TheMarkerLeadsTheFingerAndTheHandStaysUnderIt) {
  ASSERT_NE(StartInCatch(1), nullptr);
  Project::TargetMarker* marker = Markers()->CatchMarker();
  const Platform::Camera* camera = _scene->GetCameraFader()->Camera();
  const Platform::Node* hand = _scene->RightFPHand()->GetNode();

  Down({300.0f, 400.0f});
  RunFrames(1);
  ASSERT_TRUE(_scene->IsDraggingMarker());
  EXPECT_NEAR(glm::distance(marker->MarkerScreenPosition(), glm::vec2(420.0f, 580.0f)), 0.0f, 1e-3f);
  // Ten pixels of finger are 23.5 of marker.
  Move({310.0f, 400.0f});
  RunFrames(1);
  EXPECT_NEAR(marker->MarkerScreenPosition().x - 420.0f, 23.5f, 1e-3f);
  EXPECT_NEAR(marker->MarkerScreenPosition().y, 580.0f, 1e-3f);
  // The hand is a unit in front of the camera, under the marker.
  const glm::vec3 handOnScreen = camera->WorldToScreenPoint(hand->Position());
  EXPECT_NEAR(glm::distance(glm::vec2(handOnScreen), marker->MarkerScreenPosition()), 0.0f, 0.05f);
  EXPECT_NEAR(handOnScreen.z, 1.0f, 1e-3f);

  // A finger dragged far outside the window leaves the marker on the screen.
  Move({-4000.0f, 9000.0f});
  RunFrames(1);
  const glm::ivec2 size = Platform::Input::ScreenSize();
  EXPECT_GE(marker->MarkerScreenPosition().x, 0.0f);
  EXPECT_LE(marker->MarkerScreenPosition().y, static_cast<float>(size.y));
  EXPECT_TRUE(View()->CatchHandImage()->GetNode()->ActiveInHierarchy()) << "the guide hand shows under the finger";
  Up();
  RunFrames(1);
  EXPECT_FALSE(_scene->IsDraggingMarker());
  EXPECT_FALSE(View()->CatchHandImage()->GetNode()->ActiveInHierarchy());
}

TEST_F(IngameSceneCatchTest, OnlyTheFirstFingerMovesTheMarker) {
  ASSERT_NE(StartInCatch(1), nullptr);
  Down({300.0f, 400.0f});
  RunFrames(1);
  Platform::Input::FeedPointer(1, Platform::Input::PointerAction::Down, {100.0f, 100.0f});
  RunFrames(1);
  for (int i = 0; i < 5; ++i) {
    Platform::Input::FeedPointer(1, Platform::Input::PointerAction::Move,
                                 {100.0f + 20.0f * static_cast<float>(i), 100.0f});
    RunFrames(1);
  }
  Platform::Input::FeedPointer(1, Platform::Input::PointerAction::Up, {180.0f, 100.0f});
  RunFrames(2);
  EXPECT_TRUE(_scene->IsDraggingMarker());
  EXPECT_NEAR(glm::distance(Markers()->CatchMarker()->MarkerScreenPosition(), glm::vec2(420.0f, 580.0f)), 0.0f, 1e-3f);
  // The first finger lifts while another stays down: the release ends the drag, and the finger left
  // takes the marker as a drag of its own, from where it is (no jump by the distance between them).
  Platform::Input::FeedPointer(1, Platform::Input::PointerAction::Down, {100.0f, 100.0f});
  RunFrames(1);
  Up();
  RunFrames(1);
  EXPECT_FALSE(_scene->IsDraggingMarker());
  RunFrames(2);
  EXPECT_TRUE(_scene->IsDraggingMarker());
  EXPECT_NEAR(glm::distance(Markers()->CatchMarker()->MarkerScreenPosition(), glm::vec2(220.0f, 280.0f)), 0.0f, 1e-3f);
}

TEST_F(IngameSceneCatchTest, ALiftedFingerCatchesNothing) {
  ASSERT_NE(StartInCatch(1), nullptr);
  Down({300.0f, 400.0f});
  RunFrames(2);
  Up();
  RunFrames(1);
  StandInWeapon* weapon = EnemyWeapon(FirstEnemy(), OnCatchRay(1.5f));
  RunFrames(5);
  EXPECT_EQ(weapon->ShootState(), Project::WeaponBase::ShootStateType::ShotFromEnemy);
  EXPECT_EQ(_scene->GetEnemyBattleData().weaponCatchFinishedCount, 0);
  EXPECT_EQ(View()->Markers().CounterMarkerVisibleCount(), 0);

  // Lifted while no phase was listening to the finger (here the boss intro's): the catch that follows
  // ends the drag instead of catching under a finger that is gone.
  weapon->GetNode()->SetPosition({0.0f, -50.0f, 0.0f});
  Down({300.0f, 400.0f});
  RunFrames(1);
  ASSERT_TRUE(_scene->IsDraggingMarker());
  _scene->ChangePhaseToBossIntro();
  Up();
  RunFrames(2);
  ASSERT_EQ(_scene->GetPlayingPhase(), Phase::BossIntro);
  _scene->ChangePhaseToCatchControl();
  weapon->GetNode()->SetPosition(OnCatchRay(1.5f));
  RunFrames(3);
  EXPECT_FALSE(_scene->IsDraggingMarker());
  EXPECT_EQ(weapon->ShootState(), Project::WeaponBase::ShootStateType::ShotFromEnemy);
}

TEST_F(IngameSceneCatchTest, InTheBackgroundTheFingerIsNotListenedTo) {
  ASSERT_NE(StartInCatch(1), nullptr);
  Down({300.0f, 400.0f});
  RunFrames(1);
  ASSERT_TRUE(_scene->IsDraggingMarker());
  _scene->OnApplicationPause(true);
  StandInWeapon* weapon = EnemyWeapon(FirstEnemy(), OnCatchRay(1.5f));
  for (int i = 0; i < 5; ++i) {
    Move({300.0f, 400.0f});
    RunFrames(1);
  }
  EXPECT_FALSE(_scene->IsDraggingMarker());
  EXPECT_EQ(weapon->ShootState(), Project::WeaponBase::ShootStateType::ShotFromEnemy);
  // Back, with the finger still down: it takes the marker again and catches.
  _scene->OnApplicationPause(false);
  Move({300.0f, 400.0f});
  RunFrames(1);
  EXPECT_TRUE(_scene->IsDraggingMarker());
  EXPECT_EQ(weapon->ShootState(), Project::WeaponBase::ShootStateType::Stopped);
}

// Weapons on the ray in one frame are all caught in that frame; the hand keeps five and the counter
// markers stand in their formation beside the catch marker, in order of appearance.
struct CatchCase {
  int weapons;
  int kept;
  std::vector<float> formationX;  // in units of 42 canvas pixels
  friend void PrintTo(const CatchCase& c, std::ostream* os) { *os << c.weapons << " thrown, " << c.kept << " kept"; }
};

class IngameSceneCatchRayTest : public TurnBattleTestSupport::TurnBattleFixture,
                                public ::testing::WithParamInterface<CatchCase> {};

TEST_P(IngameSceneCatchRayTest, EveryWeaponOnTheRayIsCaughtAndTheHandKeepsFive) {
  const CatchCase& c = GetParam();
  ASSERT_NE(StartInCatch(1), nullptr);
  Down({400.0f, 500.0f});
  RunFrames(1);  // the drag starts; the marker is where the catch looks from now on
  std::vector<Platform::Ref<StandInWeapon>> weapons;
  for (int i = 0; i < c.weapons; ++i)
    weapons.emplace_back(EnemyWeapon(FirstEnemy(), OnCatchRay(0.6f + 0.4f * static_cast<float>(i))));
  const int hpBefore = _scene->PlayerHp();
  Move({400.0f, 500.0f});
  RunFrames(1);

  EXPECT_EQ(_scene->GetEnemyBattleData().weaponCatchFinishedCount, c.weapons);
  EXPECT_EQ(View()->Markers().CounterMarkerVisibleCount(), c.kept);
  EXPECT_EQ(_scene->RightFPHand()->CountWeapons(), c.kept);
  EXPECT_EQ(_scene->PlayerHp(), hpBefore);
  // Stopped once each; the sixth and later go straight back to their thrower, who destroys them.
  int alive = 0;
  for (const auto& w : weapons)
    if (w) {
      EXPECT_EQ(w.Get()->cancelCount, 1);
      ++alive;
    }
  EXPECT_EQ(alive, c.kept);
  int held = 0;
  for (const auto& w : _scene->RightFPHand()->Weapons()) held += w ? 1 : 0;
  EXPECT_EQ(held, c.kept);
  EXPECT_TRUE(FirstEnemy()->ShotWeapons().empty()) << "caught weapons leave their thrower";

  // The formation hangs 100 px left of and 180 px above the catch marker.
  Move({420.0f, 520.0f});
  RunFrames(1);
  const glm::vec3 catchAt = Markers()->CatchMarker()->GetNode()->LocalPosition();
  for (int i = 0; i < c.kept; ++i) {
    const glm::vec3 at = Markers()->CounterMarker(i)->GetNode()->LocalPosition() - catchAt;
    EXPECT_NEAR(at.x, -100.0f + c.formationX[static_cast<size_t>(i)] * 42.0f, 1e-3f) << "marker " << i;
    EXPECT_NEAR(at.y, 180.0f, 1e-3f) << "marker " << i;
  }
  EXPECT_EQ(_scene->GetPlayingPhase(), Phase::CatchPlay);
}

INSTANTIATE_TEST_SUITE_P(Counts, IngameSceneCatchRayTest,
                         ::testing::Values(CatchCase{1, 1, {0.0f}}, CatchCase{2, 2, {-2.5f, 2.5f}},
                                           CatchCase{4, 4, {-1.66f, 1.66f, -5.0f, 5.0f}},
                                           CatchCase{6, 5, {0.0f, -3.0f, 3.0f, -6.0f, 6.0f}}),
                         TestSupport::CaseName());

TEST_F(IngameSceneCatchTest, TheHintShowsOnTheFirstSixStagesOnly) {
  ASSERT_NE(Start(1), nullptr);
  Project::CommonData* data = Project::SceneManager::Instance()->CommonData.get();
  for (const auto& [stageId, shown] : {std::pair{6, true}, std::pair{7, false}}) {
    View()->HideTelop();
    data->StageId = stageId;
    _scene->ChangePhaseToCatchControl();
    const Platform::UI::Text* telop = View()->CatchTheArrowText();
    ASSERT_NE(telop, nullptr);
    EXPECT_EQ(telop->GetNode()->ActiveInHierarchy(), shown) << "stage " << stageId;
    if (shown) {
      EXPECT_EQ(telop->GetText(), Project::IngameScene::TELOP_TEXT_CATCH_IT);
    }
  }
}

}  // namespace
