#pragma once
// Touches, the primary mouse button and the keyboard, as the game reads them in one frame. The
// window's events (or a scripted source in headless runs) feed pointer events in; BeginFrame turns
// them into per-frame phases. Each pointer changes phase at most once per frame, so a tap that goes
// down and up between two frames still reads Began on one frame and Ended on the next.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Platform {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left, y up
  glm::vec2 deltaPosition{0.0f};
};

enum class Key : int { None = 0, Return, Escape, Space, Backspace, F1, F2, F3, F4 };

namespace Input {

constexpr int MAX_TOUCHES = 10;

int TouchCount();
Touch GetTouch(int index);  // index below TouchCount(); a default touch otherwise

bool GetMouseButton(int button);      // held
bool GetMouseButtonDown(int button);  // pressed this frame
bool GetMouseButtonUp(int button);    // released this frame
glm::vec3 MousePosition();            // screen pixels, z = 0

bool GetKey(Key key);
bool GetKeyDown(Key key);

// --- feeding ---
enum class PointerAction { Down, Move, Up, Cancel };
// A finger (fingerId >= 0) or the mouse (fingerId = MOUSE_FINGER). The mouse also drives a touch
// whenever no real finger is down, which is how a desktop player plays with the mouse as the finger.
constexpr int MOUSE_FINGER = -1;
void FeedPointer(int fingerId, PointerAction action, glm::vec2 screenPosition);
void FeedKey(Key key, bool down);
void SetScreenSize(int width, int height);
glm::ivec2 ScreenSize();

// Applies what was fed since the last frame. Called once per frame by the frame loop.
void BeginFrame();
void Reset();

}  // namespace Input

// Feeds input for headless runs: a timed script or a program such as the autoplay bot.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called at the start of each frame, before Input::BeginFrame.
  virtual void Poll(long long frame, double time) = 0;
};

}  // namespace Platform
