// The stand-in's ads on the screen: a full-screen panel per interstitial or rewarded video and a
// banner strip, each on a canvas of its own in the scene that survives every scene change.
#include <fmt/format.h>

#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/sdk/AdLocalService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

// Heights and sizes here are canvas units, not screen pixels. The banner's label is laid out 20
// units lower than its strip, so a smaller height shrinks both.
constexpr float BANNER_HEIGHT = 170.0f;
constexpr float CLOSE_BUTTON_SIZE = 150.0f;
constexpr float CLOSE_BUTTON_MARGIN = 40.0f;

// The tree is built detached and owned by the caller's unique_ptr. Children are added while it is
// still outside any scene, and Node::Attach takes the ownership once the tree is complete.
std::unique_ptr<Node> MakeCanvasRoot(const char* name, int sortOrder) {
  auto root = Node::CreateDetached(name);
  root->AddComponent<UI::Canvas>()->SetSortOrder(sortOrder);
  return root;
}

// Equal anchors pin the rect to one point and size is its full extent, as for the 900 by 1100 card
// at 0.5. Anchors set apart stretch it with the parent and size is added to that span, so the
// backdrop fills the canvas with anchors 0 to 1 and size zero.
UI::RectTransform* AddRect(Node* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size,
                           glm::vec2 position, glm::vec2 pivot = glm::vec2(0.5f)) {
  Node* node = Node::Create(name, parent);
  auto* rect = node->AddComponent<UI::RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetPivot(pivot);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

UI::Image* AddImage(Node* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size,
                    glm::vec2 position, const Color& color) {
  auto* image = AddRect(parent, name, anchorMin, anchorMax, size, position)->GetNode()->AddComponent<UI::Image>();
  image->SetColor(color);
  return image;
}

UI::Text* AddText(Node* parent, const char* name, glm::vec2 size, glm::vec2 position, std::string text, float fontSize,
                  const Color& color) {
  auto* label =
      AddRect(parent, name, glm::vec2(0.5f), glm::vec2(0.5f), size, position)->GetNode()->AddComponent<UI::Text>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetAlignment(UI::TextAnchor::MiddleCenter);
  label->SetColor(color);
  return label;
}

}  // namespace

// Draws the ad named by _panel.kind, so OpenPanel must set the panel's fields first. Without a
// world it stops after dropping the old references, and the count-down and events still run from
// the state alone.
void AdLocalService::BuildPanel() {
  DestroyPanel();
  if (!World::Exists()) return;
  const bool rewarded = _panel.kind == AdPanelInfo::Kind::RewardedVideo;
  auto root = MakeCanvasRoot("AdSimulatorPanel", PANEL_SORT_ORDER);
  // The backdrop takes every touch, so nothing of the game under the ad reacts to it.
  AddImage(root.get(), "Backdrop", glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(0.0f),
           {0.06f, 0.07f, 0.10f, 0.96f});
  const Color cardColor = rewarded ? Color{0.42f, 0.20f, 0.62f, 1.0f} : Color{0.13f, 0.40f, 0.70f, 1.0f};
  Node* card = AddImage(root.get(), "Card", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(900.0f, 1100.0f),
                        glm::vec2(0.0f, 40.0f), cardColor)
                   ->GetNode();
  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  AddText(card, "Kind", glm::vec2(820.0f, 140.0f), glm::vec2(0.0f, 400.0f),
          rewarded ? "REWARDED VIDEO" : "INTERSTITIAL AD", 82.0f, white);
  AddText(card, "Network", glm::vec2(820.0f, 220.0f), glm::vec2(0.0f, 120.0f),
          "Simulated ad network\nNo real ad is shown", 52.0f, {0.88f, 0.90f, 1.0f, 1.0f});
  // Left empty because the RefreshPanel call at the end writes the first text.
  _panel.countdown = AddText(card, "Countdown", glm::vec2(820.0f, 160.0f), glm::vec2(0.0f, -260.0f), "", 76.0f,
                             {1.0f, 0.88f, 0.35f, 1.0f});
  auto* closeImage = AddImage(root.get(), "CloseButton", glm::vec2(1.0f), glm::vec2(1.0f), glm::vec2(CLOSE_BUTTON_SIZE),
                              glm::vec2(0.0f), {0.92f, 0.92f, 0.95f, 1.0f});
  auto* closeRect = closeImage->GetNode()->GetComponent<UI::RectTransform>();
  // Anchor and pivot are both the top right corner, so the offset of -40 is the gap to the canvas
  // edges. The 150-unit button then spans 40 to 190 units in from the right and from the top.
  closeRect->SetPivot(glm::vec2(1.0f));
  closeRect->SetAnchoredPosition(glm::vec2(-CLOSE_BUTTON_MARGIN));
  AddText(closeImage->GetNode(), "Cross", glm::vec2(CLOSE_BUTTON_SIZE), glm::vec2(0.0f), "X", 96.0f,
          {0.10f, 0.10f, 0.14f, 1.0f});
  auto* button = closeImage->GetNode()->AddComponent<UI::Button>();
  button->SetTargetGraphic(closeImage);
  // The listener holds a copy of the shared pointer instead of this, because the button's node is
  // destroyed later than the service may be. The destructor nulls the pointer inside, which the
  // test here sees.
  button->AddListener([self = _self] {
    if (AdLocalService* service = *self) service->CloseShownPanel();
  });
  _panel.closeButton = closeImage->GetNode();
  // Attach takes the root away from the unique_ptr, so only the returned pointer may be used from
  // here on.
  Node* live = Node::Attach(std::move(root), nullptr, World::Instance().PersistentScene());
  _panel.root = live;
  // Must run before the panel is first seen: it hides an interstitial's close button, which is
  // created active.
  RefreshPanel();
}

void AdLocalService::RefreshPanel() {
  if (_panel.kind == AdPanelInfo::Kind::None) return;
  // Rounding up keeps the label honest about time left: 2.3 seconds shows 3, and 0 appears only
  // when the count-down has fully run out, not during its last second.
  const int second = static_cast<int>(std::ceil(_panel.secondsLeft));
  if (second == _panel.shownSecond) return;  // the label changes once a second
  // Stored before the nodes are looked up, so a panel without a label also does this work once per
  // second at most.
  _panel.shownSecond = second;
  const bool rewarded = _panel.kind == AdPanelInfo::Kind::RewardedVideo;
  // The same rule as closeButtonShown in ShownPanel: rounded up, the second is 0 exactly when
  // secondsLeft is 0. Change both together.
  if (Node* close = _panel.closeButton.Get()) close->SetActive(rewarded || second <= 0);
  UI::Text* countdown = _panel.countdown.Get();
  if (!countdown) return;
  // With closeBeforeReward the end text promises nothing, matching AdvancePanel, which then never
  // marks the reward as earned.
  if (rewarded)
    countdown->SetText(second > 0                    ? fmt::format("Reward in {} s", second)
                       : _settings.closeBeforeReward ? std::string("No reward this time")
                                                     : std::string("Reward earned"));
  else
    countdown->SetText(second > 0 ? fmt::format("Close in {} s", second) : std::string("Tap X to close"));
}

void AdLocalService::DestroyPanel() {
  // Deferred: the close button's own click may be what closes the panel.
  if (Node* root = _panel.root.Get()) {
    // Hides the ad at once, since the node itself goes only later.
    root->SetActive(false);
    World::Instance().Destroy(root);
  }
  // Cleared even when no root was found, so later calls see no panel instead of nodes waiting to
  // be destroyed.
  _panel.root.Reset();
  _panel.closeButton.Reset();
  _panel.countdown.Reset();
}

glm::vec2 AdLocalService::PanelCloseButtonScreenPoint() const {
  const Node* close = _panel.closeButton.Get();
  const UI::RectTransform* rect = close ? close->GetComponent<UI::RectTransform>() : nullptr;
  // Without a drawn button the point is (0, 0). ShownPanel passes it on, so without a world a
  // rewarded video can report its close button as shown together with this point.
  if (!rect) return glm::vec2(0.0f);
  const UI::UIRect screen = rect->ScreenRect();
  return screen.Center();
}

// Creates the banner on the first call and afterwards only switches its visibility. Callers set
// _bannerDisplayed before calling; the position is read only when the strip is created.
void AdLocalService::BuildBanner() {
  if (!World::Exists()) return;
  Node* banner = _bannerRoot.Get();
  if (!banner) {
    const bool top = _bannerPosition == AdBannerPosition::Top;
    // One below the panel's order, 31999 against 32000, so a full-screen ad covers the banner.
    auto root = MakeCanvasRoot("AdSimulatorBanner", PANEL_SORT_ORDER - 1);
    auto* strip = AddImage(root.get(), "Strip", glm::vec2(0.0f, top ? 1.0f : 0.0f), glm::vec2(1.0f, top ? 1.0f : 0.0f),
                           glm::vec2(0.0f, BANNER_HEIGHT), glm::vec2(0.0f), {0.98f, 0.80f, 0.20f, 1.0f});
    // The pivot moves to the anchored edge so the whole strip lies on the screen. At the bottom it
    // covers heights 0 to 170; with the centred pivot half of it, 85 units, would hang below the
    // edge.
    strip->GetNode()->GetComponent<UI::RectTransform>()->SetPivot(glm::vec2(0.5f, top ? 1.0f : 0.0f));
    // A banner covers its strip of the screen and nothing more; the game's own taps pass by it.
    strip->SetRaycastTarget(false);
    auto* label = AddText(strip->GetNode(), "Label", glm::vec2(1000.0f, BANNER_HEIGHT - 20.0f), glm::vec2(0.0f),
                          "TEST BANNER AD - simulated network", 48.0f, {0.20f, 0.12f, 0.02f, 1.0f});
    // The label is a graphic of its own, so it is switched off separately from the strip.
    label->SetRaycastTarget(false);
    banner = Node::Attach(std::move(root), nullptr, World::Instance().PersistentScene());
    _bannerRoot = banner;
  }
  // Hiding keeps the nodes, so showing the banner again needs no rebuild.
  banner->SetActive(_bannerDisplayed);
}

void AdLocalService::DestroyBanner() {
  if (Node* root = _bannerRoot.Get()) {
    root->SetActive(false);
    World::Instance().Destroy(root);
  }
  _bannerRoot.Reset();
}

// Answers from the flags and not from the node, so it also works without a world and does not
// change while a full-screen ad covers the banner.
bool AdLocalService::IsBannerShown() const { return _bannerLoaded && _bannerDisplayed; }

}  // namespace Platform
