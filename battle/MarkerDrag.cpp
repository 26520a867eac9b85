#include "battle/MarkerDrag.h"

#include <algorithm>

#include "meta/IngameView.h"
#include "platform/input/Input.h"
#include "stage/CharacterPart.h"
#include "vorn/touch/TouchUtility.h"
#include "weapons/FirstPersonHand.h"

namespace Project {

namespace {

Platform::Node* HandNode(FirstPersonHand* hand) { return hand ? hand->GetNode() : nullptr; }

}  // namespace

Vorn::TouchState MarkerDrag::TouchState0() {
  return Vorn::TouchUtility::Instance() ? Vorn::TouchUtility::Instance()->GetTouchState(0) : Vorn::TouchState::None;
}

glm::vec2 MarkerDrag::TouchPosition() {
  const glm::vec3 p =
      Vorn::TouchUtility::Instance() ? Vorn::TouchUtility::Instance()->GetTouchPosition(0) : glm::vec3(0.0f);
  // A mouse dragged out of the window reports points beyond its edges; the marker stays on screen.
  const glm::ivec2 size = Platform::Input::ScreenSize();
  if (size.x <= 0 || size.y <= 0) return {p.x, p.y};
  return {std::clamp(p.x, 0.0f, static_cast<float>(size.x)), std::clamp(p.y, 0.0f, static_cast<float>(size.y))};
}

void MarkerDrag::Start(IngameView& view, FirstPersonHand* hand, bool& dragging) {
  const glm::vec2 touch = TouchPosition();
  view.Markers().StartDrag(CharacterPart::RightCatch, touch, HandNode(hand));
  view.ShowGuideHand(touch);
  dragging = true;
}

void MarkerDrag::End(IngameView& view, bool& dragging) {
  view.Markers().EndDrag();
  view.HideGuideHand();
  dragging = false;
}

void MarkerDrag::Follow(IngameView& view, FirstPersonHand* hand) {
  const glm::vec2 touch = TouchPosition();
  view.Markers().UpdateDrag(touch, HandNode(hand));
  view.ShowGuideHand(touch);
}

void MarkerDrag::UpdateCatch(IngameView& view, FirstPersonHand* hand, bool& dragging) {
  switch (TouchState0()) {
    case Vorn::TouchState::Down: Start(view, hand, dragging); break;
    case Vorn::TouchState::Hold:
      // A finger that went down before the catch began (during the intro, say) takes the marker
      // now rather than leaving it lifeless under a finger that is plainly down.
      if (dragging)
        Follow(view, hand);
      else
        Start(view, hand, dragging);
      break;
    case Vorn::TouchState::Up:
    // No touch while still dragging: the release came while nobody was listening, and without this
    // the marker would go on catching under a lifted finger.
    case Vorn::TouchState::None:
      if (dragging) End(view, dragging);
      break;
  }
}

}  // namespace Project
