// The one-finger reader that every battle drag follows.
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "vorn/touch/TouchUtility.h"

namespace {
using Platform::Input::PointerAction;
using Vorn::TouchState;
using Vorn::TouchUtility;

// Each test gets a fresh fixture, and so its own engine. Setup has to run before the test body
// because the tests dereference Instance() without a null check.
class TouchUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override { TouchUtility::Setup(); }

  // One frame as the scene manager runs it: the engine takes the input, then the reader refreshes.
  TouchUtility& Frame() {
    // The engine has to take the fed events first. With the two calls swapped, the reader would
    // refresh from the input of the frame before, and each state below would come one frame late.
    _engine.RunFrame();
    TouchUtility::Instance()->UpdateTouchState();
    return *TouchUtility::Instance();
  }

  Platform::Engine _engine{Platform::EngineConfig{}};
};

// Each Frame() call moves the gesture on by one step, so it is called once for each expected
// state: None, Down, Hold, Hold, Up, None.
TEST_F(TouchUtilityTest, TapReadsDownOnceThenHoldThenUpThenNone) {
  EXPECT_EQ(Frame().GetTouchState(0), TouchState::None);
  Platform::Input::FeedPointer(0, PointerAction::Down, {10, 20});
  EXPECT_EQ(Frame().GetTouchState(0), TouchState::Down);
  // Read through Instance() to stay in the same frame; another Frame() here would already turn
  // Down into Hold.
  EXPECT_EQ(TouchUtility::Instance()->GetTouchPosition(0), glm::vec3(10, 20, 0));
  EXPECT_EQ(Frame().GetTouchState(0), TouchState::Hold) << "stationary";
  Platform::Input::FeedPointer(0, PointerAction::Move, {30, 40});
  EXPECT_EQ(Frame().GetTouchState(0), TouchState::Hold) << "moved";
  Platform::Input::FeedPointer(0, PointerAction::Up, {35, 45});
  EXPECT_EQ(Frame().GetTouchState(0), TouchState::Up);
  EXPECT_EQ(Frame().GetTouchState(0), TouchState::None);
  EXPECT_EQ(TouchUtility::Instance()->GetTouchPosition(0), glm::vec3(35, 45, 0)) << "last point kept after lift";
}

// A cancelled touch ends like a lifted one, so code that finishes a drag on Up gets its end in
// both cases.
TEST_F(TouchUtilityTest, CancelledTouchReadsUp) {
  Platform::Input::FeedPointer(0, PointerAction::Down, {1, 1});
  Frame();
  Platform::Input::FeedPointer(0, PointerAction::Cancel, {1, 1});
  EXPECT_EQ(Frame().GetTouchState(0), TouchState::Up);
}

// Slot 0 follows the finger that went down first, whatever its id: here it is finger 4, not finger
// 0.
TEST_F(TouchUtilityTest, OnlyTheFirstFingerIsReadAndOtherSlotsAreEmpty) {
  Platform::Input::FeedPointer(4, PointerAction::Down, {100, 100});
  Frame();
  // Both events land in one frame. A reader that took the newest finger would give Down at (500,
  // 500) instead of Hold at (110, 120).
  Platform::Input::FeedPointer(9, PointerAction::Down, {500, 500});
  Platform::Input::FeedPointer(4, PointerAction::Move, {110, 120});
  TouchUtility& touch = Frame();
  EXPECT_EQ(touch.GetTouchState(0), TouchState::Hold) << "the second finger's Began is not ours";
  EXPECT_EQ(touch.GetTouchPosition(0), glm::vec3(110, 120, 0));
  // Slot 1 stays empty although a second finger is down, and a negative or too large index gives
  // None and a zero point.
  for (int index : {1, -1, 5}) {
    EXPECT_EQ(touch.GetTouchState(index), TouchState::None) << index;
    EXPECT_EQ(touch.GetTouchPosition(index), glm::vec3(0)) << index;
  }
}

// The finger has not been lifted and no frame runs after the reset, so None comes from the reset
// itself and not from new input.
TEST_F(TouchUtilityTest, ResetForgetsTheGestureButKeepsThePoint) {
  Platform::Input::FeedPointer(0, PointerAction::Down, {7, 8});
  TouchUtility& touch = Frame();
  touch.ResetTouchState();
  EXPECT_EQ(touch.GetTouchState(0), TouchState::None);
  EXPECT_EQ(touch.GetTouchPosition(0), glm::vec3(7, 8, 0));
}

TEST_F(TouchUtilityTest, MousePathFollowsTheButton) {
  TouchUtility& touch = *TouchUtility::Instance();
  // The same order as Frame(), with UpdateMouseState in place of UpdateTouchState.
  auto mouseFrame = [&] {
    _engine.RunFrame();
    touch.UpdateMouseState();
    return touch.GetTouchState(0);
  };
  Platform::Input::FeedPointer(Platform::Input::MOUSE_FINGER, PointerAction::Down, {50, 60});
  EXPECT_EQ(mouseFrame(), TouchState::Down);
  EXPECT_EQ(touch.GetTouchPosition(0), glm::vec3(50, 60, 0));
  EXPECT_EQ(mouseFrame(), TouchState::Hold);
  // A second frame without new input shows that Hold lasts as long as the button is down.
  EXPECT_EQ(mouseFrame(), TouchState::Hold);
  Platform::Input::FeedPointer(Platform::Input::MOUSE_FINGER, PointerAction::Up, {70, 80});
  EXPECT_EQ(mouseFrame(), TouchState::Up);
  EXPECT_EQ(mouseFrame(), TouchState::None);
  EXPECT_EQ(touch.GetTouchPosition(0), glm::vec3(70, 80, 0));
}

}  // namespace
