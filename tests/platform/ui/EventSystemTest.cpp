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

class EventSystemTest : public UiTest::UiFixture {
 protected:
  EventSystemTest() {
    events = Platform::Node::Create("EventSystem")->AddComponent<EventSystem>();
    image = AddImage("Button", canvasNode, {300, 150});
    button = image->GetNode()->AddComponent<Button>();
    button->AddListener([this] { ++clicks; });
  }
  // The button spans 390..690 across and 885..1035 up the 1080 x 1920 screen.
  void Tap(glm::vec2 down, glm::vec2 up, int holdFrames = 2) {
    Feed(PointerAction::Down, down);
    RunFrames(holdFrames);
    Feed(PointerAction::Move, up);
    RunFrames(1);
    Feed(PointerAction::Up, up);
    RunFrames(2);
  }
  EventSystem* events = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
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
    clicks = 0;
    Tap(c.down, c.up);
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_FALSE(events->IsPointerPressed()) << c.what;
  }
}

TEST_F(EventSystemTest, PressShadesTheButtonUntilRelease) {
  Feed(PointerAction::Down, {540, 960});
  RunFrames(1);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_LT(image->GetTint().x, 1.0f);
  EXPECT_EQ(image->GetColor(), Platform::Color(1, 1, 1, 1)) << "the tint never touches the colour";
  Feed(PointerAction::Up, {540, 960});
  RunFrames(1);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(image->GetTint(), Platform::Color(1, 1, 1, 1));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonsThatCannotBeUsedDoNotClick) {
  button->SetInteractable(false);
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 0);
  RunFrames(1);
  EXPECT_LT(image->GetTint().w, 1.0f) << "disabled shade";

  button->SetInteractable(true);
  auto* group = canvasNode->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 0);
  group->SetInteractable(true);
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ListenersMayReplaceListenersOrDestroyTheButtonDuringAClick) {
  int second = 0;
  button->RemoveAllListeners();
  button->AddListener([&] {
    ++clicks;
    button->RemoveAllListeners();
    button->AddListener([&] { ++second; });
  });
  button->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(second, 0) << "a listener added during a click runs from the next click on";
  button->Click();
  EXPECT_EQ(second, 1);

  button->RemoveAllListeners();
  button->AddListener([&] { Platform::DestroyImmediate(button->GetNode()); });
  button->AddListener([&] { ++second; });
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(second, 1) << "nothing runs on a button that its own listener destroyed";

  // A click that tears down the event system itself (the interface of a scene being left).
  Button* other = AddImage("Other", canvasNode, {300, 150})->GetNode()->AddComponent<Button>();
  other->AddListener([&] { Platform::DestroyImmediate(events->GetNode()); });
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(EventSystem::Current(), nullptr);
}

TEST_F(EventSystemTest, DraggingAScrollViewCancelsTheClickOfAButtonInIt) {
  RectTransform* view = AddRect("View", canvasNode, {1080, 1920}, {0, 0});
  view->GetNode()->SetSiblingIndex(0);
  AddImage("ViewBack", view->GetNode(), {1080, 1920});
  RectTransform* content = AddRect("Content", view->GetNode(), {1080, 3000});
  auto* scroll = view->GetNode()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  image->GetNode()->SetParent(content->GetNode(), false);
  int began = 0, ended = 0;
  scroll->AddBeginDragListener([&](const PointerEventData&) { ++began; });
  scroll->AddEndDragListener([&](const PointerEventData&) { ++ended; });

  Feed(PointerAction::Down, {540, 960});
  RunFrames(1);
  EXPECT_TRUE(button->IsPressed());
  for (int i = 1; i <= 10; ++i) {
    Feed(PointerAction::Move, {540, 960 + 10.0f * static_cast<float>(i)});
    RunFrames(1);
  }
  EXPECT_EQ(began, 1);
  EXPECT_FALSE(button->IsPressed()) << "the drag took the gesture";
  Feed(PointerAction::Up, {540, 1060});
  RunFrames(1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, OnlyOneEventSystemRoutesThePointer) {
  Platform::Log::Capture log;
  auto* second = Platform::Node::Create("Second")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::Current(), events);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "second EventSystem"));
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 1) << "one click, not one per event system";
  // When the first goes, a pause or scene change mid-press must not leave a button stuck down.
  Feed(PointerAction::Down, {540, 960});
  RunFrames(1);
  events->GetNode()->SetActive(false);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(EventSystem::Current(), nullptr);
  second->SetEnabled(false);
  second->SetEnabled(true);
  EXPECT_EQ(EventSystem::Current(), second);
}

}  // namespace
