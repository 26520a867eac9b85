#include "platform/app/Window.h"

#include <SDL.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <vector>

#include "platform/app/ScreenshotFile.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Render.h"
#include "platform/render/RenderBackend.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature and GCC by defining __SANITIZE_ADDRESS__. The
// two conditions are nested because a preprocessor without __has_feature could not parse the inner
// one.
#define CT_HAVE_LSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CT_HAVE_LSAN 1
#endif
#ifdef CT_HAVE_LSAN
#include <dlfcn.h>
#include <link.h>
#endif

namespace Platform {
namespace {
// The GL driver keeps a few blocks for the life of the process and unloads itself before the leak
// check runs, which leaves those blocks without a library name for a suppression to match. In
// sanitizer builds every library loaded with the context is pinned, so the reports name it.
void PinLoadedLibrariesForLeakReports() {
#ifdef CT_HAVE_LSAN
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // RTLD_NOLOAD only finds libraries that are already in memory, and RTLD_NODELETE then
        // keeps them mapped even when their owner closes them. The main program is listed with an
        // empty name and is skipped.
        if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        // A nonzero result would end the walk at this library.
        return 0;
      },
      nullptr);
#endif
}

// Keys outside this list become Key::None, and Poll still hands that value to Input.
Key MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F3: return Key::F3;
    case SDLK_F4: return Key::F4;
    default: return Key::None;
  }
}
}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string* error) {
  // The mouse is the finger on desktop; SDL must not also invent touches from it (or mice from
  // touches), or every press would arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = fmt::format("no display ({})", SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
  // In a browser the page's style sizes the canvas (the phone's whole screen); a resizable window
  // follows it, at the screen's own pixel density.
  flags |= SDL_WINDOW_RESIZABLE;
#endif
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w) {
    if (error) *error = fmt::format("could not open a window ({})", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    if (error) *error = fmt::format("no OpenGL ES 3.0 context ({})", SDL_GetError());
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // Late swaps tear instead of waiting a whole refresh: a frame that misses the display's refresh by
  // a little (a software renderer at a phone's full size, a busy moment) would otherwise take two,
  // halving the rate and stretching every step of the boot's fades and loads. Plain vsync where the
  // driver has no late swaps; the frame pacer holds the rate where it ignores both.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  PinLoadedLibrariesForLeakReports();
  auto window = std::unique_ptr<Window>(new Window());
  window->_window = w;
  window->_context = ctx;
  Input::SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
  Log::Infof("Window {}x{}", window->DrawableWidth(), window->DrawableHeight());
  return window;
}

Window::~Window() {
  // The context goes before the window it was made for, and the subsystems go last.
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Asked from SDL on each call, so the answer follows a resize without any stored size to update.
int Window::DrawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &w, &h);
  return w;
}
int Window::DrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &w, &h);
  return h;
}

Window::Events Window::Poll() {
  Events out;
  out.paused = _paused;
  SDL_Window* w = static_cast<SDL_Window*>(_window);
  int ww = 1, wh = 1;
  SDL_GetWindowSize(w, &ww, &wh);
  const float sx = static_cast<float>(DrawableWidth()) / static_cast<float>(ww > 0 ? ww : 1);
  const float sy = static_cast<float>(DrawableHeight()) / static_cast<float>(wh > 0 ? wh : 1);
  const float height = static_cast<float>(DrawableHeight());
  // SDL counts y from the top; the game counts it from the bottom.
  auto toScreen = [&](int x, int y) {
    return glm::vec2(static_cast<float>(x) * sx, height - static_cast<float>(y) * sy);
  };
  out.hidden = _hidden;
  auto setPause = [&](bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    out.pauseChanged = true;
    out.paused = paused;
  };
  auto setHidden = [&](bool hidden) {
    setPause(hidden);
    if (hidden == _hidden) return;
    _hidden = hidden;
    out.hiddenChanged = true;
    out.hidden = hidden;
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: out.quit = true; break;
      case SDL_APP_WILLENTERBACKGROUND: setHidden(true); break;
      case SDL_APP_DIDENTERFOREGROUND: setHidden(false); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.focusChanged = true;
            out.focused = false;
            setPause(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.focusChanged = true;
            out.focused = true;
            setPause(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED: setHidden(true); break;
          case SDL_WINDOWEVENT_RESTORED: setHidden(false); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: Input::SetScreenSize(DrawableWidth(), DrawableHeight()); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          Input::FeedPointer(Input::MOUSE_FINGER, Input::PointerAction::Down, toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          Input::FeedPointer(Input::MOUSE_FINGER, Input::PointerAction::Up, toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          Input::FeedPointer(Input::MOUSE_FINGER, Input::PointerAction::Move, toScreen(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const glm::vec2 p(e.tfinger.x * static_cast<float>(DrawableWidth()), height - e.tfinger.y * height);
        const auto action = e.type == SDL_FINGERDOWN ? Input::PointerAction::Down
                            : e.type == SDL_FINGERUP ? Input::PointerAction::Up
                                                     : Input::PointerAction::Move;
        Input::FeedPointer(static_cast<int>(e.tfinger.fingerId & 0x3fffffff), action, p);
        break;
      }
      case SDL_KEYDOWN:
        if (!e.key.repeat) Input::FeedKey(MapKey(e.key.keysym.sym), true);
        break;
      case SDL_KEYUP: Input::FeedKey(MapKey(e.key.keysym.sym), false); break;
      default: break;
    }
  }
  return out;
}

void Window::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window)); }

void Window::WaitForEvents(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

double Window::RefreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(static_cast<SDL_Window*>(_window), &mode) != 0) return 0.0;
  return mode.refresh_rate > 0 ? static_cast<double>(mode.refresh_rate) : 0.0;
}

bool Window::SaveScreenshot(const std::string& path) const {
  const int w = DrawableWidth(), h = DrawableHeight();
  std::vector<unsigned char> pixels;
  RenderBackend* backend = Render::Backend();
  if (!backend || !backend->ReadPixels({w, h}, pixels)) {
    Log::Warningf("Could not write the screenshot '{}': nothing draws into this window.", path);
    return false;
  }
  // The backend's rows run bottom-up, PNG rows top-down.
  stbi_flip_vertically_on_write(1);
  // Every fourth byte from index 3 is alpha. It is forced opaque so that whatever blending left
  // there does not make the picture see-through.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  const bool ok = ScreenshotFile::WritePng(path, w, h, pixels.data());
  // The flip setting is global to the image writer, so it is put back before the result is looked
  // at, on success and failure alike.
  stbi_flip_vertically_on_write(0);
  if (!ok) Log::Warningf("Could not write the screenshot '{}'.", path);
  return ok;
}

}  // namespace Platform
