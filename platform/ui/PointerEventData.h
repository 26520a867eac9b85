#pragma once
// What the event system tells handlers about the pointer (touch 0, or the mouse standing in for it).
// Positions are screen pixels, origin bottom-left.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RaycastResult.h"

namespace Platform::UI {

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  // Movement since the previous frame. On the end of a drag it is the pointer's last movement, when
  // that was within the last few frames: a finger usually lifts a frame after it stops reporting
  // motion, and a flick must still read as one.
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  RaycastResult pointerCurrentRaycast;  // the topmost element under the pointer when last cast
  RaycastResult pointerPressRaycast;    // the topmost element under the press
  Ref<Component> pointerPress;          // the handler that got the press (cleared when a drag takes over)
  Ref<Component> pointerDrag;           // the handler that gets the drag
  bool eligibleForClick = false;
  bool dragging = false;
};

}  // namespace Platform::UI
