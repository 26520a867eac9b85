#pragma once
// The frame loop. In order, each frame: poll input; scene loads and unloads that are due; the fixed
// physics steps that the elapsed time calls for (with their contact callbacks); Start of new
// components; Update; frame routines; LateUpdate; the late-frame systems (audio); render; destroy
// what was destroyed this frame. Headless runs use a virtual clock of exactly 60 frames per second.
// In a window, frames are held to the display's refresh. A window that loses focus goes silent and
// the game hears it pause; a minimised one (or an application sent to the background) also draws
// nothing and lets no game time pass until it comes back. Focus alone does not stop the drawing:
// on a display without a window manager (a virtual one, with several windows) focus moves between
// windows on its own, and a window that waited for it would never finish.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/FramePacer.h"

namespace Platform {

class World;
class Window;
class InputSource;

struct EngineConfig {
  bool headless = true;
  int windowWidth = 540;
  int windowHeight = 960;
  std::string title = "Counterthrow";
  // Sleep out what is left of a display refresh when the swap did not wait for it (window only).
  bool paceFrames = true;
};

// Wall-clock figures of the frame just run.
struct FrameTiming {
  double frameSeconds = 0.0;  // the whole frame, the swap and the pacing wait included
  double logicSeconds = 0.0;  // scene loads, physics steps, starts, updates, routines, late updates
};

class Engine {
 public:
  static constexpr float HEADLESS_FRAME_TIME = 1.0f / 60.0f;
  static constexpr int MAX_FIXED_STEPS_PER_FRAME = 5;  // past this a slow frame drops physics time

  // Creates the world and, unless headless, the window. A window that cannot open leaves the engine
  // headless with one line saying why (WindowError()).
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Instance();

  bool Headless() const { return _window == nullptr; }
  const std::string& WindowError() const { return _windowError; }
  Window* GetWindow() const { return _window.get(); }
  World& GetWorld() { return *_world; }

  void SetInputSource(InputSource* source) { _inputSource = source; }

  // Systems hook into the frame here (physics, audio, rendering).
  using FixedStep = std::function<void(float)>;
  using Hook = std::function<void()>;
  void SetFixedStep(FixedStep step) { _fixedStep = std::move(step); }
  void AddLateFrameHook(Hook hook) { _lateFrameHooks.push_back(std::move(hook)); }
  void AddRenderHook(Hook hook) { _renderHooks.push_back(std::move(hook)); }
  void AddShutdownHook(Hook hook) { _shutdownHooks.push_back(std::move(hook)); }
  // Told when the window loses focus or is hidden (true) and when it is back (false), before the
  // game's components hear of it.
  using PauseHook = std::function<void(bool)>;
  void AddPauseHook(PauseHook hook) { _pauseHooks.push_back(std::move(hook)); }
  // Called at the very end of every frame with its timing (one observer; empty to stop).
  using FrameObserver = std::function<void(const FrameTiming&)>;
  void SetFrameObserver(FrameObserver observer) { _frameObserver = std::move(observer); }
  bool InBackground() const { return _background; }

  void RunFrame();
  // Runs until quit is requested or maxFrames frames ran (maxFrames < 0: no limit).
  void Run(long long maxFrames);
  void RequestQuit() { _quit = true; }
  bool QuitRequested() const { return _quit; }
  long long FramesRun() const { return _frames; }

  // Reads the frame just drawn (call from a render hook, or ask for the next frame's picture).
  bool SaveScreenshot(const std::string& path);
  // The next frame's picture is written to path right after it is drawn, before it is shown.
  void RequestScreenshot(std::string path) { _pendingScreenshot = std::move(path); }
  bool LastScreenshotOk() const { return _lastScreenshotOk; }
  // Tests advance physics time by hand through this too.
  void StepPhysics(float deltaTime);

 private:
  void PollWindow();
  // While in the background: waits for the window's events; true once the window is back.
  bool WaitInBackground();

  EngineConfig _config;
  std::unique_ptr<World> _world;
  std::unique_ptr<Window> _window;
  std::string _windowError;
  InputSource* _inputSource = nullptr;
  FixedStep _fixedStep;
  std::vector<Hook> _lateFrameHooks;
  std::vector<Hook> _renderHooks;
  std::vector<Hook> _shutdownHooks;
  std::vector<PauseHook> _pauseHooks;
  FrameObserver _frameObserver;
  FramePacer _pacer{60.0};
  bool _background = false;
  double _physicsAccumulator = 0.0;
  double _lastFrameClock = -1.0;
  long long _frames = 0;
  std::string _pendingScreenshot;
  bool _lastScreenshotOk = false;
  bool _quit = false;
};

}  // namespace Platform
