// Routing the pointer: a button clicks when the finger lifts over it, and not when it lifts elsewhere,
// when the button cannot be used, or when the gesture became a scroll.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "support/UiFixture.h"

namespace {
using namespace Platform::UI;
using Platform::Input::PointerAction;

// Drives a button with synthetic pointer input and checks when it clicks, how it is tinted and
// when it is let go. The fixture puts one event system and one 300 x 150 button on the canvas, and
// the button's listener counts into _clicks, which most tests compare. Feed supplies a pointer
// event and RunFrames lets the event system route it, so tint and press state are read after a
// frame has run. Some tests destroy the button or the event system, after which _button, _image or
// _events must not be used again.
class EventSystemTest : public UiTest::UiFixture {
 protected:
  EventSystemTest() {
    _events = Platform::Node::Create("EventSystem")->AddComponent<EventSystem>();
    _image = AddImage("Button", _canvasNode, {300, 150});
    _button = _image->GetNode()->AddComponent<Button>();
    _button->AddListener([this] { ++_clicks; });
  }
  // The button spans 390..690 across and 885..1035 up the 1080 x 1920 screen.
  void Tap(glm::vec2 down, glm::vec2 up, int holdFrames = 2) {
    // Each event gets at least one frame of its own, so press, move and release are routed as
    // separate steps of one gesture. The move goes to the release point first, so the release
    // itself adds no distance.
    Feed(PointerAction::Down, down);
    RunFrames(holdFrames);
    Feed(PointerAction::Move, up);
    RunFrames(1);
    Feed(PointerAction::Up, up);
    RunFrames(2);
  }
  EventSystem* _events = nullptr;
  Image* _image = nullptr;
  Button* _button = nullptr;
  int _clicks = 0;
};

TEST_F(EventSystemTest, ClickFiresOnReleaseInsideOnly) {
  struct Case {
    const char* what;
    glm::vec2 down, up;
    int clicks;
  } cases[] = {
      {"press and release inside", {540, 960}, {545, 962}, 1},
      {"released outside", {540, 960}, {540, 1300}, 0},
      {"pressed outside, released inside", {540, 1300}, {540, 960}, 0},
      {"slid within the button past the drag threshold", {420, 960}, {660, 960}, 1},
  };
  for (const auto& c : cases) {
    // The cases share one fixture, so the count starts again at zero for each.
    _clicks = 0;
    Tap(c.down, c.up);
    EXPECT_EQ(_clicks, c.clicks) << c.what;
    // Holds for presses that began beside the button too: a release ends the gesture wherever it
    // happens.
    EXPECT_FALSE(_events->IsPointerPressed()) << c.what;
  }
}

TEST_F(EventSystemTest, PressShadesTheButtonUntilRelease) {
  Feed(PointerAction::Down, {540, 960});
  RunFrames(1);
  EXPECT_TRUE(_button->IsPressed());
  // Colour and tint are separate values: pressing darkens the tint's red below 1 while the colour
  // stays white.
  EXPECT_LT(_image->GetTint().x, 1.0f);
  EXPECT_EQ(_image->GetColor(), Platform::Color(1, 1, 1, 1)) << "the tint never touches the colour";
  Feed(PointerAction::Up, {540, 960});
  RunFrames(1);
  EXPECT_FALSE(_button->IsPressed());
  EXPECT_EQ(_image->GetTint(), Platform::Color(1, 1, 1, 1));
  EXPECT_EQ(_clicks, 1);
}

TEST_F(EventSystemTest, ButtonsThatCannotBeUsedDoNotClick) {
  _button->SetInteractable(false);
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(_clicks, 0);
  RunFrames(1);
  EXPECT_LT(_image->GetTint().w, 1.0f) << "disabled shade";

  _button->SetInteractable(true);
  // The group sits on the canvas node, an ancestor of the button, so this shows that a group
  // switches off buttons below it although their own flag is still true.
  auto* group = _canvasNode->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(_clicks, 0);
  group->SetInteractable(true);
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(_clicks, 1);
}

TEST_F(EventSystemTest, ListenersMayReplaceListenersOrDestroyTheButtonDuringAClick) {
  int second = 0;
  _button->RemoveAllListeners();
  // This listener clears the list it is being called from, so Click has to survive its list
  // changing mid-run.
  _button->AddListener([&] {
    ++_clicks;
    _button->RemoveAllListeners();
    _button->AddListener([&] { ++second; });
  });
  _button->Click();
  EXPECT_EQ(_clicks, 1);
  EXPECT_EQ(second, 0) << "a listener added during a click runs from the next click on";
  _button->Click();
  EXPECT_EQ(second, 1);

  _button->RemoveAllListeners();
  // Listeners run in the order they were added. The second one would raise the count from 1 to 2,
  // so a count still at 1 shows the run stopped once the node was gone.
  _button->AddListener([&] { Platform::DestroyImmediate(_button->GetNode()); });
  _button->AddListener([&] { ++second; });
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(second, 1) << "nothing runs on a button that its own listener destroyed";

  // A click that tears down the event system itself (the interface of a scene being left).
  Button* other = AddImage("Other", _canvasNode, {300, 150})->GetNode()->AddComponent<Button>();
  // The first button is already destroyed, so this one at the same spot takes the tap. Tap still
  // runs frames after the release, now without the event system that was routing it.
  other->AddListener([&] { Platform::DestroyImmediate(_events->GetNode()); });
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(EventSystem::Instance(), nullptr);
}

TEST_F(EventSystemTest, DraggingAScrollViewCancelsTheClickOfAButtonInIt) {
  RectTransform* view = AddRect("View", _canvasNode, {1080, 1920}, {0, 0});
  view->GetNode()->SetSiblingIndex(0);
  AddImage("ViewBack", view->GetNode(), {1080, 1920});
  // Added after ViewBack, so the content and the button moved into it lie above that full-screen
  // image and the press reaches the button.
  RectTransform* content = AddRect("Content", view->GetNode(), {1080, 3000});
  auto* scroll = view->GetNode()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  _image->GetNode()->SetParent(content->GetNode(), false);
  int began = 0, ended = 0;
  scroll->AddBeginDragListener([&](const PointerEventData&) { ++began; });
  scroll->AddEndDragListener([&](const PointerEventData&) { ++ended; });

  Feed(PointerAction::Down, {540, 960});
  RunFrames(1);
  EXPECT_TRUE(_button->IsPressed());
  // Ten moves of 10 units carry the pointer from 960 to 1060, one per frame. The drag must begin
  // once along the way, not once per move.
  for (int i = 1; i <= 10; ++i) {
    Feed(PointerAction::Move, {540, 960 + 10.0f * static_cast<float>(i)});
    RunFrames(1);
  }
  EXPECT_EQ(began, 1);
  EXPECT_FALSE(_button->IsPressed()) << "the drag took the gesture";
  Feed(PointerAction::Up, {540, 1060});
  RunFrames(1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(_clicks, 0);
}

TEST_F(EventSystemTest, OnlyOneEventSystemRoutesThePointer) {
  // The capture has to exist before the second system is created, since adding it logs the
  // warning.
  Platform::Log::Capture log;
  auto* second = Platform::Node::Create("Second")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::Instance(), _events);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "second EventSystem"));
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(_clicks, 1) << "one click, not one per event system";
  // When the first goes, a pause or scene change mid-press must not leave a button stuck down.
  Feed(PointerAction::Down, {540, 960});
  RunFrames(1);
  // Deactivating the node releases the held button at once: no frame runs before the check.
  _events->GetNode()->SetActive(false);
  EXPECT_FALSE(_button->IsPressed());
  EXPECT_EQ(EventSystem::Instance(), nullptr);
  // The second system does not take over by itself when the first goes. Switching it off and on
  // makes it claim the empty instance.
  second->SetEnabled(false);
  second->SetEnabled(true);
  EXPECT_EQ(EventSystem::Instance(), second);
}

}  // namespace
