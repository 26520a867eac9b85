// Pointer events become per-frame touch phases; the mouse is the finger on desktop.
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace {
using Platform::TouchPhase;
using Platform::Input::PointerAction;

// Drives the input layer with raw pointer events and checks the touch and mouse state that each
// engine frame makes of them. FeedPointer only hands an event over; the tests read the result
// after the next RunFrame, so the order is feed, run, read. The scripted test instead attaches an
// input source to the engine and feeds nothing by hand. GetTouch takes an index into the current
// touches, not a finger id, which is why Phase0 also serves the test that uses finger 3.
class InputTest : public ::testing::Test {
 protected:
  Platform::Engine _engine{Platform::EngineConfig{}};
  TouchPhase Phase0() { return Platform::Input::GetTouch(0).phase; }
};

TEST_F(InputTest, TapWithinOneFrameStillShowsBeganThenEnded) {
  Platform::Input::FeedPointer(0, PointerAction::Down, {10, 20});
  Platform::Input::FeedPointer(0, PointerAction::Up, {10, 20});
  // Both events are waiting by now, yet this frame shows only Began; the release is held for the
  // next frame so that a quick tap is not lost.
  _engine.RunFrame();
  ASSERT_EQ(Platform::Input::TouchCount(), 1);
  EXPECT_EQ(Phase0(), TouchPhase::Began);
  _engine.RunFrame();
  EXPECT_EQ(Phase0(), TouchPhase::Ended);
  _engine.RunFrame();
  EXPECT_EQ(Platform::Input::TouchCount(), 0);
}

TEST_F(InputTest, HeldFingerMovesAndStands) {
  Platform::Input::FeedPointer(3, PointerAction::Down, {0, 0});
  _engine.RunFrame();
  Platform::Input::FeedPointer(3, PointerAction::Move, {5, 0});
  Platform::Input::FeedPointer(3, PointerAction::Move, {9, 4});
  // Two moves in one frame fold together: the last position wins and the delta covers both, (9, 4)
  // - (0, 0), not just the final step of (4, 4).
  _engine.RunFrame();
  EXPECT_EQ(Phase0(), TouchPhase::Moved);
  EXPECT_EQ(Platform::Input::GetTouch(0).position, glm::vec2(9, 4));
  EXPECT_EQ(Platform::Input::GetTouch(0).deltaPosition, glm::vec2(9, 4));
  _engine.RunFrame();
  EXPECT_EQ(Phase0(), TouchPhase::Stationary);
}

TEST_F(InputTest, MouseButtonDrivesTouchAndButtonState) {
  Platform::Input::FeedPointer(Platform::Input::MOUSE_FINGER, PointerAction::Down, {100, 200});
  _engine.RunFrame();
  EXPECT_TRUE(Platform::Input::GetMouseButtonDown(0));
  EXPECT_EQ(Platform::Input::TouchCount(), 1);
  EXPECT_EQ(Platform::Input::GetTouch(0).fingerId, 0);
  _engine.RunFrame();
  EXPECT_TRUE(Platform::Input::GetMouseButton(0));
  EXPECT_FALSE(Platform::Input::GetMouseButtonDown(0));
  Platform::Input::FeedPointer(Platform::Input::MOUSE_FINGER, PointerAction::Up, {110, 210});
  _engine.RunFrame();
  EXPECT_TRUE(Platform::Input::GetMouseButtonUp(0));
  EXPECT_EQ(Platform::Input::MousePosition(), glm::vec3(110, 210, 0));
}

TEST_F(InputTest, TouchesKeepTheOrderFingersLanded) {
  Platform::Input::FeedPointer(7, PointerAction::Down, {1, 1});
  _engine.RunFrame();
  // The later finger has the lower id, so sorting by id would swap the two.
  Platform::Input::FeedPointer(2, PointerAction::Down, {2, 2});
  _engine.RunFrame();
  ASSERT_EQ(Platform::Input::TouchCount(), 2);
  EXPECT_EQ(Platform::Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Platform::Input::GetTouch(1).fingerId, 2);
}

TEST_F(InputTest, ScriptedDragPlaysOutOverFrames) {
  Platform::ScriptedInput script;
  script.Drag(2, {0, 0}, {100, 0}, 4);
  _engine.SetInputSource(&script);
  _engine.RunFrame();
  EXPECT_EQ(Platform::Input::TouchCount(), 0);
  _engine.RunFrame();
  EXPECT_EQ(Phase0(), TouchPhase::Began);
  for (int i = 0; i < 4; ++i) _engine.RunFrame();
  EXPECT_EQ(Platform::Input::GetTouch(0).position.x, 100.0f);
  _engine.RunFrame();
  EXPECT_EQ(Phase0(), TouchPhase::Ended);
  EXPECT_TRUE(script.Finished());
  // The script is a local and dies before the fixture's engine, so the engine has to let go of the
  // pointer here.
  _engine.SetInputSource(nullptr);
}

}  // namespace
