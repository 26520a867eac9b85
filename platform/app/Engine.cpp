/*
 * Owns the world and the optional window and advances them frame by frame. RunFrame feeds a real
 * or fixed delta to Time, then banks Time::DeltaTime() in an accumulator that pays out whole
 * physics steps. Other systems take part only through the stored callbacks, which run in the order
 * added.
 */
#include "platform/app/Engine.h"

#include <algorithm>

#include "platform/app/Window.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/templates/SceneLoader.h"
#include "platform/time/Time.h"

namespace Platform {
namespace {
Engine* g_engine = nullptr;
constexpr double MAX_REAL_FRAME_TIME = 0.1;  // a hitch must not turn into a leap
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
  // Without a window, whether by choice or after a failed open, the configured size serves as the
  // screen size for input.
  if (!_window) Input::SetScreenSize(_config.windowWidth, _config.windowHeight);
}

Engine::~Engine() {
  // Shutdown hooks run first, while the world and window still exist.
  for (auto& h : _shutdownHooks) h();
  SceneLoader::Clear();
  _world.reset();
  _window.reset();
  // If a newer engine has taken over the pointer, it must stay.
  if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Instance() { return g_engine; }

void Engine::StepPhysics(float dt) {
  if (_fixedStep) _fixedStep(dt);
}

void Engine::RunFrame() {
  // Clock.
  float dt = HEADLESS_FRAME_TIME;
  if (_window) {
    const double now = Time::RealtimeSinceStartup();
    // The clock starts at -1, so the first windowed frame counts as 1/60 s; later a 0.4 s hitch
    // counts as 0.1 s.
    dt = _lastFrameClock < 0 ? HEADLESS_FRAME_TIME
                             : static_cast<float>(std::min(now - _lastFrameClock, MAX_REAL_FRAME_TIME));
    _lastFrameClock = now;
  }
  Time::BeginFrame(dt);

  // Input.
  if (_window) {
    const Window::Events ev = _window->Poll();
    if (ev.quit) _quit = true;
    if (ev.focusChanged) _world->BroadcastApplicationFocus(ev.focused);
    if (ev.pauseChanged) _world->BroadcastApplicationPause(ev.paused);
  }
  if (_inputSource) _inputSource->Poll(Time::FrameCount(), Time::TimeSinceStart());
  Input::BeginFrame();

  SceneLoader::ProcessPending();

  // Fixed physics steps.
  _physicsAccumulator += Time::DeltaTime();
  int steps = 0;
  const double fixed = Time::FixedDeltaTime();
  // The 1e-9 keeps rounding from delaying a step that is due.
  while (_physicsAccumulator + 1e-9 >= fixed && steps < MAX_FIXED_STEPS_PER_FRAME) {
    StepPhysics(static_cast<float>(fixed));
    _physicsAccumulator -= fixed;
    ++steps;
  }
  // At the cap, at most one step of backlog survives: with 0.02 s steps and 0.15 s banked, five
  // steps leave 0.05, cut to 0.02.
  if (steps == MAX_FIXED_STEPS_PER_FRAME) _physicsAccumulator = std::min(_physicsAccumulator, fixed);

  _world->RunPendingStarts();
  _world->RunUpdates();
  _world->Routines().ResumeAll();
  _world->RunLateUpdates();
  for (auto& h : _lateFrameHooks) h();
  for (auto& h : _renderHooks) h();
  if (!_pendingScreenshot.empty()) {
    _lastScreenshotOk = SaveScreenshot(_pendingScreenshot);
    _pendingScreenshot.clear();
  }
  if (_window) _window->Swap();
  _world->FlushDestroyed(Time::TimeSinceStart());
  ++_frames;
}

// _frames counts over the engine's whole life, so a second Run(10) after ten frames runs nothing.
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
