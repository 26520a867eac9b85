// Rectangles: anchors and pivot inside the parent, canvas scaling to the screen, and the node's local
// position kept in step with the anchored position in both directions.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/UiFixture.h"

namespace {
using Platform::UI::Canvas;
using Platform::UI::CanvasScaleMode;
using Platform::UI::RectTransform;

class RectTransformTest : public UiTest::UiFixture {};

struct AnchorCase {
  const char* what;
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  glm::vec2 expectMin, expectMax;  // canvas space, screen 1080 x 1920
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInTheCanvas) {
  const AnchorCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {-100, -50}, {100, 50}},
      {"top-right corner, pivot in its corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}, {330, 840}, {530, 940}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {-520, -940}, {520, 940}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 30}, {-540, -930}, {540, -780}},
      {"pivot at the lower-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {10, 10}, {10, 10}, {110, 110}},
  };
  for (const auto& c : cases) {
    RectTransform* rt = AddRect(c.what, _canvasNode, c.sizeDelta, c.anchored, c.anchorMin, c.anchorMax, c.pivot);
    const auto r = rt->CanvasRect();
    EXPECT_NEAR(r.min.x, c.expectMin.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.min.y, c.expectMin.y, 1e-3f) << c.what;
    EXPECT_NEAR(r.Max().x, c.expectMax.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.Max().y, c.expectMax.y, 1e-3f) << c.what;
  }
}

TEST_F(RectTransformTest, ChildRectanglesAreLaidOutInTheirParentAndFollowItsTransform) {
  RectTransform* panel = AddRect("Panel", _canvasNode, {400, 400}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
  RectTransform* badge = AddRect("Badge", panel->GetNode(), {50, 50}, {0, 0}, {1, 1}, {1, 1});
  EXPECT_EQ(badge->CanvasRect().Center(), glm::vec2(400, 400));
  // Scaling the panel about its pivot carries the child with it.
  panel->GetNode()->SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_NEAR(badge->CanvasRect().Center().x, 200, 1e-3f);
  EXPECT_NEAR(badge->CanvasRect().size.x, 25, 1e-3f);
}

TEST_F(RectTransformTest, CanvasScalesToTheScreenKeepingTheReferenceRectangleVisible) {
  struct ScreenCase {
    glm::ivec2 screen;
    float scale;
    glm::vec2 size;
  } cases[] = {
      {{540, 960}, 0.5f, {1080, 1920}},                 // same shape, smaller
      {{1080, 2400}, 1.0f, {1080, 2400}},               // a taller phone: more room top and bottom
      {{1536, 2048}, 2048.0f / 1920.0f, {1440, 1920}},  // a tablet: more room at the sides
  };
  for (const auto& c : cases) {
    Platform::Input::SetScreenSize(c.screen.x, c.screen.y);
    EXPECT_NEAR(_canvas->ScaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(_canvas->Size().x, c.size.x, 0.01f);
    EXPECT_NEAR(_canvas->Size().y, c.size.y, 0.01f);
    EXPECT_GE(_canvas->Size().x, 1080.0f - 0.01f);
    EXPECT_GE(_canvas->Size().y, 1920.0f - 0.01f);
  }
  _canvas->SetScaleMode(CanvasScaleMode::MatchWidth);
  EXPECT_NEAR(_canvas->ScaleFactor(), 1536.0f / 1080.0f, 1e-5f);
}

TEST_F(RectTransformTest, ScreenAndCanvasPointsConvertBothWays) {
  Platform::Input::SetScreenSize(540, 960);
  EXPECT_EQ(_canvas->ScreenToCanvasPoint({270, 480}), glm::vec2(0, 0));
  EXPECT_EQ(_canvas->ScreenToCanvasPoint({540, 960}), glm::vec2(540, 960));
  EXPECT_EQ(_canvas->CanvasToScreenPoint({-540, -960}), glm::vec2(0, 0));
  RectTransform* rt = AddRect("Button", _canvasNode, {200, 100}, {100, -300});
  glm::vec2 local;
  ASSERT_TRUE(rt->ScreenPointToLocalPoint(_canvas->CanvasToScreenPoint({150, -280}), local));
  EXPECT_NEAR(local.x, 50, 1e-3f);
  EXPECT_NEAR(local.y, 20, 1e-3f);
  const auto s = rt->ScreenRect();
  EXPECT_NEAR(s.min.x, 270, 1e-3f);
  EXPECT_NEAR(s.min.y, 305, 1e-3f);
  EXPECT_NEAR(s.size.x, 100, 1e-3f);
  EXPECT_TRUE(rt->ContainsScreenPoint(s.Center()));
  EXPECT_FALSE(rt->ContainsScreenPoint(s.min - glm::vec2(1)));
}

TEST_F(RectTransformTest, AnchoredElementsFollowTheScreenAndNodeMovesAreKept) {
  RectTransform* corner = AddRect("Corner", _canvasNode, {100, 100}, {-60, -60}, {1, 1}, {1, 1});
  EXPECT_EQ(glm::vec2(corner->GetNode()->LocalPosition()), glm::vec2(480, 900));

  // A taller screen: the canvas grows, the element stays 60 units from the top-right corner.
  Platform::Input::SetScreenSize(1080, 2400);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(glm::vec2(corner->GetNode()->LocalPosition()), glm::vec2(480, 1140));

  // Game code moves the node directly (a marker under the finger): that is the new placement.
  corner->GetNode()->SetLocalPosition({100, 200, 0});
  EXPECT_EQ(corner->AnchoredPosition(), glm::vec2(100 - 540, 200 - 1200));
  Platform::Input::SetScreenSize(1080, 1920);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(glm::vec2(corner->GetNode()->LocalPosition()), glm::vec2(100, 200 - 240));

  // A node placed by its transform before any layout keeps its place.
  Platform::Node* plain = Platform::Node::Create("Placed", _canvasNode);
  plain->SetLocalPosition({10, 20, 0});
  auto* rt = plain->AddComponent<RectTransform>();
  EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(10, 20));
}

}  // namespace
