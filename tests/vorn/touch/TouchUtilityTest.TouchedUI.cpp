// Whether a touch lands on the interface or passes through to the 3-D scene.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "vorn/touch/TouchUtility.h"

namespace {
using Vorn::TouchUtility;

// Asks TouchUtility which interface elements lie under a screen point, first with no event system
// and then with a canvas holding one image. The list and the yes/no answer have to agree at the
// centre and near a corner.
TEST(TouchedUITest, ListsTheElementsUnderThePoint) {
  Platform::Engine engine{Platform::EngineConfig{}};
  const glm::vec2 centre = glm::vec2(Platform::Input::ScreenSize()) * 0.5f;
  EXPECT_TRUE(TouchUtility::GetTouchedUIList(centre).empty()) << "no event system yet";
  EXPECT_FALSE(TouchUtility::IsAnyUITouched(centre));

  Platform::Node::Create("EventSystem")->AddComponent<Platform::UI::EventSystem>();
  Platform::Node* canvas = Platform::Node::Create("Canvas");
  canvas->AddComponent<Platform::UI::Canvas>();
  Platform::Node* button = Platform::Node::Create("Button", canvas);
  // No position is set, so the default placement has to cover the centre of the screen and leave
  // (2, 2) outside.
  button->AddComponent<Platform::UI::RectTransform>()->SetSize({200, 200});
  button->AddComponent<Platform::UI::Image>();
  engine.RunFrame();

  // Exactly one hit: the canvas node carries no image and must not be listed beside its child.
  const std::vector<Platform::UI::RaycastResult> hits = TouchUtility::GetTouchedUIList(centre);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].GetNode(), button);
  EXPECT_TRUE(TouchUtility::IsAnyUITouched(centre));
  EXPECT_FALSE(TouchUtility::IsAnyUITouched({2, 2})) << "a corner of the screen is the 3-D scene";
  EXPECT_TRUE(TouchUtility::GetTouchedUIList({2, 2}).empty());
}

}  // namespace
