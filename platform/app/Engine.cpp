/*
 * Runs the game one frame at a time. The constructor resets the static clock, input and scene
 * loader before it creates the world and the window, and RunFrame then carries one time step
 * through input, physics, component callbacks, hooks and drawing. PollWindow turns window events
 * into the quit and background flags that the frame and Run test. Physics, audio and rendering
 * join in through the callbacks they register, so the engine needs no knowledge of them.
 */
#include "platform/app/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/app/Window.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/storage/DurableWriter.h"
#include "platform/templates/SceneLoader.h"
#include "platform/time/Time.h"

namespace Platform {
namespace {
Engine* g_engine = nullptr;
constexpr double MAX_REAL_FRAME_TIME = 0.1;  // a hitch must not turn into a leap
// How long a backgrounded window sleeps between looks at its events.
constexpr int BACKGROUND_WAIT_MS = 100;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineConfig config) : _config(std::move(config)) {
  g_engine = this;
  Time::Reset();
  Input::Reset();
  SceneLoader::Clear();
  _world = std::make_unique<World>();
  if (!_config.headless) {
    _window = Window::Open(_config.title, _config.windowWidth, _config.windowHeight, &_windowError);
    if (!_window) Log::Warningf("No window: {}; running headless.", _windowError);
  }
  // Without a window the pacer keeps its default rate and is not consulted.
  if (_window) _pacer = FramePacer(_window->RefreshRate());
  if (!_window) Input::SetScreenSize(_config.windowWidth, _config.windowHeight);
}

// The order matters: the shutdown hooks run while the world and the window still exist, and the
// world goes before the window, so components are destroyed with the window still open.
Engine::~Engine() {
  for (auto& h : _shutdownHooks) h();
  // The last save is on disk before the game is gone.
  DurableWriter::Flush();
  SceneLoader::Clear();
  _world.reset();
  _window.reset();
  // A second engine may have taken over the pointer since; it must keep it.
  if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Instance() { return g_engine; }

void Engine::StepPhysics(float dt) {
  if (_fixedStep) _fixedStep(dt);
}

void Engine::PollWindow() {
  const Window::Events ev = _window->Poll();
  if (ev.quit) _quit = true;
  if (ev.pauseChanged)
    for (auto& h : _pauseHooks) h(ev.paused);
  // Only being hidden stops drawing and time; a pause from lost focus leaves this flag alone.
  if (ev.hiddenChanged) _background = ev.hidden;
  if (ev.focusChanged) _world->BroadcastApplicationFocus(ev.focused);
  if (ev.pauseChanged) _world->BroadcastApplicationPause(ev.paused);
}

// False makes RunFrame return before the clock moves or the frame is counted, so waiting does not
// use up Run's maxFrames.
bool Engine::WaitInBackground() {
  _window->WaitForEvents(BACKGROUND_WAIT_MS);
  PollWindow();
  if (_background || _quit) return false;
  // The time away is neither a long frame nor a late one.
  _lastFrameClock = -1.0;
  _pacer.Reset();
  return true;
}

void Engine::RunFrame() {
  if (_window && _background && !WaitInBackground()) return;
  const double frameStart = SteadySeconds();
  // Clock.
  float dt = HEADLESS_FRAME_TIME;
  if (_window) {
    const double now = Time::RealtimeSinceStartup();
    // A negative clock marks the first frame or a return from the background, which has no earlier
    // frame to measure from and so gets 1/60 s. Otherwise a 0.4 s hitch is passed on as 0.1 s.
    dt = _lastFrameClock < 0 ? HEADLESS_FRAME_TIME
                             : static_cast<float>(std::min(now - _lastFrameClock, MAX_REAL_FRAME_TIME));
    _lastFrameClock = now;
  }
  Time::BeginFrame(dt);

  // Input.
  if (_window) PollWindow();
  if (_inputSource) _inputSource->Poll(Time::FrameCount(), Time::TimeSinceStart());
  Input::BeginFrame();

  const double logicStart = SteadySeconds();
  SceneLoader::ProcessPending();

  // Fixed physics steps.
  _physicsAccumulator += Time::DeltaTime();
  int steps = 0;
  const double fixed = Time::FixedDeltaTime();
  // The remainder carries over between frames: with a 0.02 s step and 1/60 s frames, the first
  // frame runs no step and the second runs one, leaving about 0.0133 s. The tiny tolerance keeps
  // rounding in the sum from delaying a step that is due.
  while (_physicsAccumulator + 1e-9 >= fixed && steps < MAX_FIXED_STEPS_PER_FRAME) {
    StepPhysics(static_cast<float>(fixed));
    _physicsAccumulator -= fixed;
    ++steps;
  }
  // Drops the backlog after a capped frame, so that it cannot force extra steps on the frames that
  // follow. With a 0.01 s step and 0.1 s to cover, five steps use 0.05 s and the 0.05 s left is
  // cut to 0.01 s.
  if (steps == MAX_FIXED_STEPS_PER_FRAME) _physicsAccumulator = std::min(_physicsAccumulator, fixed);

  _world->RunPendingStarts();
  _world->RunUpdates();
  _world->Routines().ResumeAll();
  _world->RunLateUpdates();
  const double logicEnd = SteadySeconds();
  for (auto& h : _lateFrameHooks) h();
  // A window that went to the background this frame is not drawn into.
  if (!_background) {
    for (auto& h : _renderHooks) h();
    // The picture is taken between the render hooks and the swap. A request made while nothing is
    // drawn stays pending until a frame is.
    if (!_pendingScreenshot.empty()) {
      _lastScreenshotOk = SaveScreenshot(_pendingScreenshot);
      _pendingScreenshot.clear();
    }
    if (_window) _window->Swap();
  }
  _world->FlushDestroyed(Time::TimeSinceStart());
  ++_frames;
  if (_window && _config.paceFrames) {
    const double wait = _pacer.WaitAfterFrame(SteadySeconds());
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  if (_frameObserver) _frameObserver({SteadySeconds() - frameStart, logicEnd - logicStart});
}

void Engine::Run(long long maxFrames) {
  while (!_quit && (maxFrames < 0 || _frames < maxFrames)) RunFrame();
}

bool Engine::SaveScreenshot(const std::string& path) {
  if (!_window) {
    Log::Warning("A screenshot needs a window; this run is headless.");
    return false;
  }
  return _window->SaveScreenshot(path);
}

}  // namespace Platform
