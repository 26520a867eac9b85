// Interface templates: every toolkit component built from JSON with its authored fields and its
// references by path, and content mistakes named instead of ignored.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimation.h"
#include "support/TempAssets.h"
#include "support/UiFixture.h"

namespace {
using namespace Platform::UI;
using Platform::Log::Level;

// Writes interface templates as JSON into temporary assets, instantiates them and inspects the
// resulting nodes and components. One large template covers the correct case, its nodes looked up
// by path and compared with the authored values; small single-node templates cover the mistakes.
// Content that cannot be understood makes the whole instantiation return null with an error, while
// a missing atlas only warns and leaves the node usable. Expected sizes assume the fixture's 1080
// x 1920 canvas.
class UiTemplateTest : public UiTest::UiFixture {
 protected:
  // A failed atlas load warns only the first time, so a failure cached by an earlier test would
  // swallow the warning the last test expects.
  UiTemplateTest() { SpriteAtlas::ClearCache(); }
  ~UiTemplateTest() override { SpriteAtlas::ClearCache(); }
  TestSupport::TempAssets _assets;
};

// References such as "Panel/Close/Icon" start below the template's root, not at the node that
// holds them, and leave out the root's own name. They may point to nodes nested deeper than the
// component, as both the button and the scroll view do here. A scale key is a time followed by one
// value for both axes, or by separate x and y values.
constexpr const char* SHOP = R"({
  "name": "Shop", "components": [{"type": "Canvas", "sortOrder": 5, "scaleMode": "MatchWidth"}],
  "children": [
    {"name": "Panel", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
       {"type": "Image", "color": [0.2, 0.3, 0.4, 0.9], "imageType": "Sliced"},
       {"type": "CanvasGroup", "alpha": 0.5, "interactable": false}],
     "children": [
       {"name": "Close", "components": [
          {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "size": [120, 120],
           "anchoredPosition": [-80, -80]},
          {"type": "Button", "targetGraphic": "Panel/Close/Icon", "pressedColor": [0.5, 0.5, 0.5, 1]}],
        "children": [{"name": "Icon", "components": [
          {"type": "Image", "fillMethod": "Radial360", "fillOrigin": "Top", "fillAmount": 0.75, "raycastTarget": false}]}]},
       {"name": "Title", "components": [
          {"type": "Text", "text": "Shop", "fontSize": 72, "alignment": "MiddleCenter", "outline": true,
           "outlineWidth": 3}]},
       {"name": "Pages", "components": [
          {"type": "RectTransform", "size": [900, 1200]},
          {"type": "ScrollRect", "content": "Panel/Pages/Content", "horizontal": true, "vertical": false,
           "movementType": "Clamped", "inertia": false}],
        "children": [{"name": "Content", "components": [
          {"type": "GridLayoutGroup", "cellSize": [900, 1200], "constraint": "FixedRowCount", "constraintCount": 1,
           "startCorner": "UpperLeft", "childAlignment": "UpperLeft", "fitWidth": true},
          {"type": "UIAnimation", "loop": true, "playOnEnable": false, "scale": [[0, 1], [0.5, 1.2, 1.1]]}]}]}]}]
})";

TEST_F(UiTemplateTest, BuildsEveryComponentWithItsFieldsAndReferences) {
  _assets.Write("Test/UI/Shop", SHOP);
  // Opened before instantiating, so the check at the end covers errors from the whole build.
  Platform::Log::Capture log;
  Platform::Node* shop = Platform::Templates::Instantiate("Test/UI/Shop");
  // Fatal, since all that follows dereferences the root.
  ASSERT_NE(shop, nullptr);
  auto* c = shop->GetComponent<Canvas>();
  EXPECT_EQ(c->SortOrder(), 5);
  EXPECT_EQ(c->ScaleMode(), CanvasScaleMode::MatchWidth);

  Platform::Node* panel = shop->Find("Panel");
  auto* panelImage = panel->GetComponent<Image>();
  EXPECT_EQ(panelImage->Type(), ImageType::Sliced);
  EXPECT_NEAR(panelImage->GetColor().w, 0.9f, 1e-6f);
  // The anchors span the whole canvas, so sizeDelta is added to its size: 1080 - 40 = 1040 and
  // 1920 - 40 = 1880.
  EXPECT_EQ(panel->GetComponent<RectTransform>()->Size(), glm::vec2(1040, 1880));
  EXPECT_FALSE(panel->GetComponent<CanvasGroup>()->Interactable());

  Platform::Node* close = shop->Find("Panel/Close");
  auto* button = close->GetComponent<Button>();
  // The target is the Image on the child node, not a graphic on the button's own node.
  EXPECT_EQ(button->TargetGraphic(), shop->Find("Panel/Close/Icon")->GetComponent<Image>());
  // The template sets nothing on the button itself; the block comes from the group on its parent
  // panel.
  EXPECT_FALSE(button->IsInteractable()) << "its canvas group says no";
  EXPECT_EQ(close->GetComponent<RectTransform>()->Size(), glm::vec2(120, 120));
  // The anchor is the panel's top right corner, (520, 940) from its centre, and the anchored
  // position moves 80 units inwards on both axes: (440, 860).
  EXPECT_EQ(glm::vec2(close->LocalPosition()), glm::vec2(520 - 80, 940 - 80));
  auto* icon = shop->Find("Panel/Close/Icon")->GetComponent<Image>();
  EXPECT_EQ(icon->GetFillMethod(), FillMethod::Radial360);
  // The origin's name is read together with the fill method: "Top" with Radial360 becomes the
  // radial origin.
  EXPECT_EQ(icon->FillOriginValue(), FillOrigin::RADIAL_TOP);
  EXPECT_EQ(icon->FillAmount(), 0.75f);
  EXPECT_FALSE(icon->RaycastTarget());

  auto* title = shop->Find("Panel/Title")->GetComponent<Text>();
  EXPECT_EQ(title->GetText(), "Shop");
  EXPECT_EQ(title->Alignment(), TextAnchor::MiddleCenter);
  EXPECT_TRUE(title->Outline());
  // Title lists only a Text component, so this rectangle was added during the build.
  ASSERT_NE(title->GetRectTransform(), nullptr) << "a graphic without a rectangle gets one";

  auto* scroll = shop->Find("Panel/Pages")->GetComponent<ScrollRect>();
  EXPECT_EQ(scroll->Content(), shop->Find("Panel/Pages/Content")->GetComponent<RectTransform>());
  // Both axis switches are authored against the defaults, under which a view scrolls vertically
  // only, so ignored fields would show.
  EXPECT_TRUE(scroll->Horizontal());
  EXPECT_FALSE(scroll->Vertical());
  EXPECT_EQ(scroll->GetMovementType(), MovementType::Clamped);
  auto* grid = shop->Find("Panel/Pages/Content")->GetComponent<GridLayoutGroup>();
  EXPECT_EQ(grid->Constraint(), GridConstraint::FixedRowCount);
  EXPECT_EQ(grid->CellSize(), glm::vec2(900, 1200));
  auto* anim = shop->Find("Panel/Pages/Content")->GetComponent<UIAnimation>();
  // The node is active, but playOnEnable is false, so the clip waits for an explicit start.
  EXPECT_FALSE(anim->IsPlaying());
  // The duration is the time of the last key.
  EXPECT_EQ(anim->Duration(), 0.5f);
  EXPECT_EQ(log.Count(Level::Error), 0u);
}

TEST_F(UiTemplateTest, ContentMistakesAreNamed) {
  // The fragment is the part of the content the error must quote, so that an author can find the
  // mistake from the log alone.
  const struct {
    const char* what;
    const char* component;
    const char* fragment;
  } cases[] = {
      {"unknown enum name", R"({"type": "Image", "imageType": "Filled", "fillMethod": "Radial180"})", "Radial180"},
      {"bad key shape", R"({"type": "UIAnimation", "alpha": [[0, 1, 2]]})", "alpha"},
      {"bad count", R"({"type": "GridLayoutGroup", "constraintCount": 0})", "constraintCount"},
      {"bad fill origin", R"({"type": "Image", "fillOrigin": "Middle"})", "Middle"},
  };
  for (const auto& c : cases) {
    // Wraps the component in a one-node template. The path is the same for each case, so the file
    // has to be read anew after the previous failure.
    _assets.Write("Test/UI/Broken", std::string(R"({"name": "Broken", "components": [)") + c.component + "]}");
    Platform::Log::Capture log;
    // One bad field rejects the whole template; no partly built node is returned.
    EXPECT_EQ(Platform::Templates::Instantiate("Test/UI/Broken"), nullptr) << c.what;
    EXPECT_TRUE(log.Contains(Level::Error, c.fragment)) << c.what;
  }
  // A sprite the atlas lacks is a warning, and the image draws as plain colour.
  _assets.Write("Test/UI/NoSprite", R"({"name": "NoSprite", "components": [
    {"type": "Image", "atlas": "Test/UI/NoSuchAtlas", "sprite": "coin"}]})");
  // A second capture, separate from those in the loop, which ended with each case.
  Platform::Log::Capture log;
  Platform::Node* n = Platform::Templates::Instantiate("Test/UI/NoSprite");
  ASSERT_NE(n, nullptr);
  // The sprite reference stays empty instead of failing the build, unlike the mistakes above.
  EXPECT_FALSE(n->GetComponent<Image>()->GetSprite());
  // The warning names the atlas path, because the atlas could not be loaded at all.
  EXPECT_TRUE(log.Contains(Level::Warning, "Test/UI/NoSuchAtlas"));
}

}  // namespace
