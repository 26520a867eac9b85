// The ray cast of every interface element under a screen point: topmost first across canvases and
// inside one, and everything that must not catch the pointer left out.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "support/UiFixture.h"

namespace {
using namespace Platform::UI;

class RaycastTest : public UiTest::UiFixture {
 protected:
  RaycastTest() { _events = Platform::Node::Create("EventSystem")->AddComponent<EventSystem>(); }
  std::vector<std::string> NamesAt(glm::vec2 screen) {
    std::vector<RaycastResult> results;
    _events->RaycastAll(screen, results);
    std::vector<std::string> names;
    names.reserve(results.size());
    for (const auto& r : results) names.push_back(r.GetNode()->Name());
    return names;
  }
  // Canvas space equals screen space shifted by half the 1080 x 1920 screen.
  static glm::vec2 Screen(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(540, 960); }
  EventSystem* _events = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(RaycastTest, ReturnsEveryElementUnderThePointTopmostFirst) {
  Image* back = AddImage("Back", _canvasNode, {600, 600});
  AddImage("Front", back->GetNode(), {200, 200});
  AddImage("Beside", _canvasNode, {100, 100}, {400, 0});
  // A second canvas sorted above draws on top of the first, whatever the hierarchy says.
  Platform::Node* overlayNode = Platform::Node::Create("Overlay");
  overlayNode->AddComponent<Canvas>()->SetSortOrder(10);
  AddImage("Popup", overlayNode, {300, 300});
  // A later sibling in the same canvas is above an earlier one.
  AddImage("Later", _canvasNode, {50, 50}, {0, 0});
  // A canvas nested in this one but sorted below it is cast on its own, after it.
  Platform::Node* nestedNode = Platform::Node::Create("NestedCanvas", _canvasNode);
  nestedNode->AddComponent<Canvas>()->SetSortOrder(-5);
  AddImage("Nested", nestedNode, {50, 50});

  EXPECT_EQ(NamesAt(Screen({0, 0})), (Names{"Popup", "Later", "Front", "Back", "Nested"}));
  EXPECT_EQ(NamesAt(Screen({250, 250})), (Names{"Back"}));
  EXPECT_EQ(NamesAt(Screen({400, 40})), (Names{"Beside"}));
  EXPECT_TRUE(NamesAt(Screen({500, 500})).empty());

  std::vector<RaycastResult> results;
  _events->RaycastAll(Screen({0, 0}), results);
  ASSERT_EQ(results.size(), 5u);
  EXPECT_EQ(results[0].sortOrder, 10);
  EXPECT_GT(results[1].depth, results[2].depth);
  EXPECT_EQ(results[1].screenPosition, Screen({0, 0}));
  EXPECT_TRUE(_events->IsPointerOverAnyElement(Screen({0, 0})));
}

TEST_F(RaycastTest, LeavesOutWhatCannotCatchThePointer) {
  AddImage("Target", _canvasNode, {400, 400});
  Image* notTarget = AddImage("NotTarget", _canvasNode, {400, 400});
  notTarget->SetRaycastTarget(false);
  AddImage("Inactive", _canvasNode, {400, 400})->GetNode()->SetActive(false);
  AddImage("Disabled", _canvasNode, {400, 400})->SetEnabled(false);
  Platform::Node* group = AddRect("Group", _canvasNode, {400, 400})->GetNode();
  group->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  AddImage("InGroup", group, {400, 400});
  // Labels stay out of the way unless asked.
  AddRect("Label", _canvasNode, {400, 400})->GetNode()->AddComponent<Text>()->SetText("Tap");
  // Invisible is not the same as absent: a transparent full-screen button must still catch taps.
  Image* invisible = AddImage("Invisible", _canvasNode, {400, 400});
  invisible->SetColor({1, 1, 1, 0});
  EXPECT_EQ(NamesAt(Screen({0, 0})), (Names{"Invisible", "Target"}));

  // Destroyed elements are gone from the next cast on.
  Platform::Destroy(invisible->GetNode());
  RunFrames(1);
  EXPECT_EQ(NamesAt(Screen({0, 0})), (Names{"Target"}));
}

TEST_F(RaycastTest, MasksClipTheCastAndTransformsAreHonoured) {
  Platform::Node* viewport = AddRect("Viewport", _canvasNode, {200, 200})->GetNode();
  viewport->AddComponent<RectMask2D>();
  AddImage("Long", viewport, {200, 1000});
  EXPECT_EQ(NamesAt(Screen({0, 90})), (Names{"Long"}));
  EXPECT_TRUE(NamesAt(Screen({0, 300})).empty()) << "outside the viewport the content is clipped away";

  // A node turned by 90 degrees: its wide rectangle now stands upright.
  Image* bar = AddImage("Bar", _canvasNode, {300, 40}, {-400, 0});
  bar->GetNode()->SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(NamesAt(Screen({-400, 130})), (Names{"Bar"}));
  EXPECT_TRUE(NamesAt(Screen({-530, 0})).empty());
  // Scaled to nothing it catches nothing, and the cast does not fail on it.
  bar->GetNode()->SetLocalScale({0, 0, 1});
  EXPECT_TRUE(NamesAt(Screen({-400, 0})).empty());
}

}  // namespace
