#pragma once
// One interface element under a screen point, as the event system's ray cast reports it. Results
// come topmost first; depth counts up in drawing order inside a canvas.
#include <glm/vec2.hpp>

#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace Platform::UI {

class Graphic;
class Canvas;

struct RaycastResult {
  Ref<Node> node;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;
  int sortOrder = 0;  // of the canvas
  int depth = 0;      // drawing index inside the canvas: higher is on top
  glm::vec2 screenPosition{0.0f};

  Node* GetNode() const { return node.Get(); }
  bool IsValid() const { return node.IsAlive(); }
};

}  // namespace Platform::UI
