// The game's executable: reads the developer flags, brings up the engine and its backends, loads the
// boot scene and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/GameComponents.h"
#include "frame/SceneManager.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/device/Log.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataDirectory.h"
#include "platform/templates/SceneLoader.h"

namespace {

std::filesystem::path ExecutableDir(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

constexpr long long HEADLESS_DEMO_FRAMES = 1800;

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = App::ParseCommandLine(argc, argv, error);
  if (!options) {
    if (!error.empty()) std::fprintf(stderr, "counterthrow: %s\n", error.c_str());
    std::fputs(App::Usage(), error.empty() ? stdout : stderr);
    return error.empty() ? 0 : 2;
  }
  if (options->verbose) Platform::Log::SetConsoleLevel(Platform::Log::Level::Debug);

  Platform::Resources::InitDefaultRoots(ExecutableDir(argv[0]));
  if (!options->dataDir.empty()) Platform::DataDirectory::SetPath(options->dataDir);
  if (options->seed) Platform::Random::InitState(*options->seed);

  Platform::EngineConfig config;
  config.headless = options->headless;
  config.windowWidth = options->windowWidth;
  config.windowHeight = options->windowHeight;
  Platform::Engine engine(config);
  if (!options->headless && engine.Headless())
    std::printf("No window could be opened (%s): running headless.\n", engine.WindowError().c_str());

  Platform::InstallBackends(engine);
  Platform::RegisterEngineComponents();
  Project::RegisterGameComponents();

  if (options->autoplay) App::InstallAutoplay(engine);

  const char* firstScene = options->showroom ? "Showroom" : Project::BOOT_SCENE_NAME;
  Platform::SceneLoader::LoadSceneNow(firstScene);

  long long frames = options->frames;
  // A headless run has no window to close: the demo ends by itself.
  if (engine.Headless() && frames < 0) frames = HEADLESS_DEMO_FRAMES;
  if (!options->screenshot.empty()) {
    // The picture is taken of the last frame, right after it is drawn.
    if (frames < 0) frames = 120;
    engine.Run(frames > 0 ? frames - 1 : 0);
    engine.RequestScreenshot(options->screenshot);
    engine.RunFrame();
    if (!engine.LastScreenshotOk()) {
      std::fprintf(stderr, "counterthrow: the screenshot could not be taken%s\n",
                   engine.Headless() ? " (this run has no window)" : "");
      return 1;
    }
    std::printf("Screenshot written to %s\n", options->screenshot.c_str());
  } else {
    engine.Run(frames);
  }
  return Project::SceneManager::StartFailed() ? 1 : 0;
}
