// Scroll views: the content follows the finger, coasts after a flick and slows down, springs back
// when pulled past an end, and reports the start and end of each drag.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "support/UiFixture.h"

namespace {
using namespace Platform::UI;
using Platform::Input::PointerAction;

// Feeds synthetic pointer events through an event system into a scroll view and checks where its
// content ends up, frame by frame. The constructor builds viewport, content and listeners, and the
// listeners count drags into fields the tests read. Drag runs one frame per fed event, so
// position, velocity and counters are up to date when it returns. With 2000 units of content in a
// 600-unit viewport, the valid vertical positions run from 0 to 1400, and most limits below come
// from that range.
class ScrollRectTest : public UiTest::UiFixture {
 protected:
  ScrollRectTest() {
    Platform::Node::Create("EventSystem")->AddComponent<EventSystem>();
    // A 600-unit viewport over a 2000-unit list whose top rests at the viewport's top.
    Image* back = AddImage("View", _canvasNode, {600, 600});
    _view = back->GetRectTransform();
    // Both anchors sit on the viewport's top edge and the pivot is the content's own top, so an
    // anchored y of 0 lines the two tops up and a positive y shows lower rows.
    _content = AddRect("Content", _view->GetNode(), {0, 2000}, {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
    _scroll = _view->GetNode()->AddComponent<ScrollRect>();
    _scroll->SetContent(_content);
    _scroll->AddBeginDragListener([this](const PointerEventData&) { ++_began; });
    _scroll->AddEndDragListener([this](const PointerEventData& e) {
      ++_ended;
      // Kept because the event is only lent to the listener; the flick test reads the delta after
      // the frame has run.
      _endDelta = e.delta;
    });
  }
  // Drags the finger by total in equal steps, one per frame, then lifts it.
  void Drag(glm::vec2 from, glm::vec2 total, int frames, bool lift = true) {
    // The press gets a frame of its own, so the first move is measured from a finger already down.
    Feed(PointerAction::Down, from);
    RunFrames(1);
    for (int i = 1; i <= frames; ++i) {
      Feed(PointerAction::Move, from + total * (static_cast<float>(i) / static_cast<float>(frames)));
      RunFrames(1);
    }
    // With lift false the finger stays down, and the caller must feed the Up itself.
    if (lift) {
      Feed(PointerAction::Up, from + total);
      RunFrames(1);
    }
  }
  float ContentY() const { return _content->AnchoredPosition().y; }

  RectTransform* _view = nullptr;
  RectTransform* _content = nullptr;
  ScrollRect* _scroll = nullptr;
  int _began = 0, _ended = 0;
  glm::vec2 _endDelta{0.0f};
};

TEST_F(ScrollRectTest, ContentFollowsTheDragAlongItsAxisOnly) {
  // The finger also strays 80 units sideways, which must not reach the content.
  Drag({540, 900}, {80, 300}, 10, false);
  EXPECT_EQ(_began, 1);
  EXPECT_TRUE(_scroll->IsDragging());
  EXPECT_NEAR(ContentY(), 300.0f, 1e-3f) << "one screen pixel is one canvas unit here";
  EXPECT_EQ(_content->AnchoredPosition().x, 0.0f) << "a vertical view never moves sideways";
  Feed(PointerAction::Up, {620, 1200});
  RunFrames(1);
  EXPECT_EQ(_ended, 1);
  EXPECT_FALSE(_scroll->IsDragging());
}

TEST_F(ScrollRectTest, AFlickCoastsOnAndSlowsDown) {
  // The Up repeats the position of the last move, so a positive end delta cannot come from the
  // lift itself.
  Drag({540, 700}, {0, 400}, 8);
  const float released = ContentY();
  EXPECT_GT(_scroll->Velocity().y, 1000.0f) << "50 units a frame is 3000 units a second";
  EXPECT_GT(_endDelta.y, 0.0f) << "the end of a flick still reports its last movement";
  RunFrames(1);
  const float firstStep = ContentY() - released;
  EXPECT_GT(firstStep, 0.0f);
  RunFrames(30);
  const float v1 = _scroll->Velocity().y;
  RunFrames(30);
  EXPECT_LT(_scroll->Velocity().y, v1);
  // Long enough for the speed to reach exactly zero, not merely a small value.
  RunFrames(600);
  EXPECT_EQ(_scroll->Velocity().y, 0.0f);
  EXPECT_LE(ContentY(), 1400.0f + 0.5f) << "it comes to rest at the end of the list at the latest";

  // Touching the coasting list stops it.
  _scroll->SetContentPosition({0, 500});
  // At 2000 units a second one frame would carry the list about 33 units, so ending at 500 means
  // the press took effect before any coasting.
  _scroll->SetVelocity({0, 2000});
  // The flick above has already ended one drag, so only the difference counts.
  const int endedBefore = _ended;
  Feed(PointerAction::Down, {540, 960});
  RunFrames(2);
  EXPECT_EQ(_scroll->Velocity().y, 0.0f);
  Feed(PointerAction::Up, {540, 960});
  RunFrames(1);
  EXPECT_NEAR(ContentY(), 500.0f, 1e-3f);
  EXPECT_EQ(_ended, endedBefore) << "a touch that never dragged ends no drag";
}

TEST_F(ScrollRectTest, PulledPastAnEndItStretchesLessAndSpringsBack) {
  Drag({540, 960}, {0, -300}, 10, false);
  const float pulled = ContentY();
  EXPECT_LT(pulled, 0.0f);
  EXPECT_GT(pulled, -300.0f) << "resistance past the end";
  Feed(PointerAction::Up, {540, 660});
  RunFrames(1);
  RunFrames(60);
  EXPECT_NEAR(ContentY(), 0.0f, 0.5f);

  _scroll->SetMovementType(MovementType::Clamped);
  Drag({540, 960}, {0, -300}, 10, false);
  EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
  Feed(PointerAction::Up, {540, 660});
  RunFrames(1);
  // About 1667 units a frame, more than the whole 1400-unit range, so even the first step would
  // overshoot without the clamp.
  _scroll->SetVelocity({0, 100000});
  RunFrames(5);
  EXPECT_NEAR(ContentY(), 1400.0f, 1e-3f) << "clamped at the far end";
}

TEST_F(ScrollRectTest, CalculateOffsetSaysHowFarBackInsideTheContentMustGo) {
  // The result is the correction to add: 1500 is 100 past the limit of 1400 and gives -100, while
  // -50 is 50 short of 0 and gives +50.
  EXPECT_EQ(_scroll->CalculateOffset({0, 0}), glm::vec2(0, 0));
  EXPECT_EQ(_scroll->CalculateOffset({0, 1500}), glm::vec2(0, -100));
  EXPECT_EQ(_scroll->CalculateOffset({0, -50}), glm::vec2(0, 50));
  // Without limits no position counts as outside, so the same -50 needs no correction.
  _scroll->SetMovementType(MovementType::Unrestricted);
  EXPECT_EQ(_scroll->CalculateOffset({0, -50}), glm::vec2(0, 0));
}

}  // namespace
