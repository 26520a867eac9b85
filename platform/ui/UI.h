#pragma once
// The interface toolkit's entry points for the app and the tests.
namespace Platform {
class Engine;
}

namespace Platform::UI {

// Draws every canvas each frame when the engine has a window (nothing to do headless).
void Install(Engine& engine);
// Makes the toolkit's components known to templates: "Canvas", "RectTransform", "Image", "Text",
// "Button", "ScrollRect", "GridLayoutGroup", "UIAnimation", "CanvasGroup", "RectMask2D",
// "EventSystem".
void RegisterComponents();

// What the last drawn frame of the interface cost.
struct DrawStats {
  int canvases = 0;
  int drawCalls = 0;
  int vertices = 0;
};
DrawStats LastDrawStats();

}  // namespace Platform::UI
