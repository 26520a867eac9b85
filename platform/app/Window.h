#pragma once
// The game window: SDL with an OpenGL ES 3.0 context. It turns SDL's events into input and
// application pause and focus changes.
#include <memory>
#include <string>

namespace Platform {

class Window {
 public:
  // Opens the window; on failure returns nullptr and error says why (no display, no GL ES 3 context).
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string* error);
  ~Window();

  struct Events {
    bool quit = false;
    bool pauseChanged = false;
    bool paused = false;
    bool focusChanged = false;
    bool focused = true;
    // Minimised, or the application sent to the background: nothing on screen to draw for.
    bool hiddenChanged = false;
    bool hidden = false;
  };
  // Feeds pointer and key events to Input and reports quit, pause and focus.
  Events Poll();
  void Swap();
  // Blocks until an event is waiting or timeoutMs passed (leaves the event for Poll).
  void WaitForEvents(int timeoutMs);
  // The display's refresh rate in Hz, or 0 when the display does not say.
  double RefreshRate() const;
  int DrawableWidth() const;
  int DrawableHeight() const;
  // Reads the frame just drawn (through the render backend) and writes it as a PNG.
  bool SaveScreenshot(const std::string& path) const;
  void* NativeGLContext() const { return _context; }

 private:
  Window() = default;
  void* _window = nullptr;
  void* _context = nullptr;
  bool _paused = false;
  bool _hidden = false;
};

}  // namespace Platform
