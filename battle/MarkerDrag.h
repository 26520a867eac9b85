#pragma once
// The finger's drag of the catch marker, shared by every battle: the marker leads the finger, the
// right hand stays under it and the guide hand shows where the finger is. The caller keeps the
// "dragging" flag, since each battle has its own.
#include <glm/vec2.hpp>

#include "vorn/touch/TouchState.h"

namespace Project {

class FirstPersonHand;
class IngameView;

class MarkerDrag {
 public:
  static Vorn::TouchState TouchState0();
  // Touch 0 held inside the window: a finger dragged off the edge keeps the marker on screen.
  static glm::vec2 TouchPosition();

  static void Start(IngameView& view, FirstPersonHand* hand, bool& dragging);
  static void End(IngameView& view, bool& dragging);
  // The marker, the hand and the formation follow the finger.
  static void Follow(IngameView& view, FirstPersonHand* hand);

  // The catch-phase rules: a touch-down starts a drag, a held finger moves it (or takes the marker
  // when it went down before anyone listened), a release ends it.
  static void UpdateCatch(IngameView& view, FirstPersonHand* hand, bool& dragging);
};

}  // namespace Project
