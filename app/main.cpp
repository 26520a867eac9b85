// The game's executable: reads the developer flags, brings up the engine and its backends, loads the
// boot scene and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/EssentialScenes.h"
#include "app/FreshDataDirectory.h"
#include "app/GameComponents.h"
#include "app/RecordedRun.h"
#include "app/Recording.h"
#include "battle/IngameScene.h"
#include "frame/SceneManager.h"
#include "platform/app/Backends.h"
#include "platform/app/BrowserLoop.h"
#include "platform/app/Engine.h"
#include "platform/app/FrameStatsReporter.h"
#include "platform/device/HeapCounter.h"
#include "platform/device/Log.h"
#include "platform/input/ScriptedInput.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataDirectory.h"
#include "platform/templates/SceneLoader.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

// The link names the running program whatever the working directory is. Where it cannot be read,
// argv0 is made absolute instead. Errors go to ec rather than being thrown.
std::filesystem::path ExecutableDir(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

// The length of a run without a window when no frame count was given, recorded or not.
constexpr long long HEADLESS_DEMO_FRAMES = 1800;

// The inputs of a --replay run come from its recording; a --record run writes its own.
std::optional<App::Recording> RecordedInputs(const App::CommandLine& options, std::string& error) {
  // With --replay alone the file must bring hashes to compare with. With --record as well, its
  // inputs are run again to make new hashes, so it may hold none.
  if (!options.replay.empty()) {
    auto recording = App::ReadRecording(options.replay, error);
    if (recording && options.record.empty() && recording->hashes.empty()) {
      error = options.replay + ": holds no hashes to check; make them with --record";
      return std::nullopt;
    }
    // A re-recording must fit what the reader takes, or the hours of the run would be for nothing.
    if (recording && !options.record.empty()) {
      // A file can pass the reader and still fail here, because the reader counts only the hashes
      // it holds: 100,000,000 frames hashed every 60 would make 1,666,667.
      if (const std::string problem = recording->LimitProblem(); !problem.empty()) {
        error = options.replay + ": " + problem + "; it cannot be re-recorded";
        return std::nullopt;
      }
    }
    return recording;
  }
  App::Recording recording;
  recording.seed = options.seed.value_or(App::Recording::DEFAULT_SEED);
  recording.windowWidth = options.windowWidth;
  recording.windowHeight = options.windowHeight;
  recording.autoplay = options.autoplay;
  recording.botSkill = options.botSkill.value_or(Autoplay::BotSkill::GOOD_LEVEL);
  recording.stage = options.stage.value_or(0);
  recording.section = options.section.value_or(0);
  // A negative count means none was given; 0 is kept as it is.
  recording.frames = options.frames >= 0 ? options.frames : HEADLESS_DEMO_FRAMES;
  recording.stage = options.stage.value_or(0);
  recording.section = options.section.value_or(0);
  // The touch list is still empty here, so only the number of hashes can be over the limit. Asking
  // now spares the user a run whose result could not be written.
  if (const std::string problem = recording.LimitProblem(); !problem.empty()) {
    error = options.record + ": " + problem;
    return std::nullopt;
  }
  return recording;
}

bool StartStopped() { return Project::SceneManager::StartFailed() || App::EssentialSceneFailed(); }

}  // namespace

// The order of the locals matters, as they are destroyed in reverse: what the engine points to is
// declared before it, what uses the engine after it. The exit status is 2 for arguments,
// recordings or data folders that cannot be used and 1 for a run that failed.
int main(int argc, char** argv) {
  std::string error;
  const auto options = App::ParseCommandLine(argc, argv, error);
  if (!options) {
    // Nothing returned and no error means that the usage text is the answer: it goes to stdout
    // with status 0. After an error it goes to stderr with status 2.
    if (!error.empty()) std::fprintf(stderr, "counterthrow: %s\n", error.c_str());
    std::fputs(App::Usage(), error.empty() ? stdout : stderr);
    return error.empty() ? 0 : 2;
  }
  if (options->verbose) Platform::Log::SetConsoleLevel(Platform::Log::Level::Debug);

  // Once set, it takes the place of the options for the seed, the window size, the developer start
  // and the bot. It stays empty in an ordinary run.
  std::optional<App::Recording> recording;
  if (!options->record.empty() || !options->replay.empty()) {
    recording = RecordedInputs(*options, error);
    if (!recording) {
      std::fprintf(stderr, "counterthrow: %s\n", error.c_str());
      return 2;
    }
  }

  Platform::Resources::InitDefaultRoots(ExecutableDir(argv[0]));
  // A recorded run gets a data folder of its own, so that earlier saves cannot change its hashes.
  // Declared out here, it lasts until main returns.
  std::optional<App::FreshDataDirectory> freshData;
  if (recording) {
    freshData.emplace();
    if (freshData->Path().empty()) {
      std::fprintf(stderr, "counterthrow: no temporary data folder could be made for the recorded run\n");
      return 1;
    }
  } else if (!options->dataDir.empty()) {
    if (const std::string problem = Platform::DataDirectory::Unusable(options->dataDir); !problem.empty()) {
      std::fprintf(stderr, "counterthrow: --data-dir %s; nothing could be saved there\n", problem.c_str());
      return 2;
    }
    Platform::DataDirectory::SetPath(options->dataDir);
  }
  // Seeded before the engine and the first scene exist, so that nothing they draw comes ahead of
  // the seed. Seeds above 2147483647 turn negative in the cast but stay distinct: 4294967295
  // becomes -1.
  if (recording)
    Platform::Random::InitState(static_cast<int>(recording->seed));
  else if (options->seed)
    Platform::Random::InitState(static_cast<int>(*options->seed));

  // The engine is handed a pointer to this further down, so it has to outlive the engine.
  Platform::ScriptedInput script;
  Platform::EngineConfig config;
  config.headless = options->headless;
  config.windowWidth = recording ? recording->windowWidth : options->windowWidth;
  config.windowHeight = recording ? recording->windowHeight : options->windowHeight;
  Platform::Engine engine(config);
  // The engine can end up headless without having been asked to. That is why the code below asks
  // the engine and not the option.
  if (!options->headless && engine.Headless())
    std::printf("No window could be opened (%s): running headless.\n", engine.WindowError().c_str());

  Platform::InstallBackends(engine);
  // Goes before the engine does, printing the whole run's figures.
  std::optional<Platform::FrameStatsReporter> stats;
  if (options->stats) stats.emplace(engine, &Platform::HeapCounter::Count);
  Platform::RegisterEngineComponents();
  Project::RegisterGameComponents();

  // Has to be set before the first scene is loaded. When only one of the two is given, the other
  // is passed as 0.
  if (recording && (recording->stage > 0 || recording->section > 0))
    Project::IngameScene::SetDeveloperStart(recording->stage, recording->section);
  else if (options->stage || options->section)
    Project::IngameScene::SetDeveloperStart(options->stage.value_or(0), options->section.value_or(0));
  const char* firstScene = options->showroom ? "Showroom" : Project::BOOT_SCENE_NAME;
  App::InstallEssentialSceneCheck(engine, firstScene);
  if (recording) {
    for (const auto& touch : recording->touches) script.Add(touch);
    engine.SetInputSource(&script);
  }
  // The bot plays on the run's seed, so a seed and a skill always give the same run; its own
  // generator leaves the game's stream alone.
  std::unique_ptr<Autoplay::AutoplayBot> bot;
  // A recorded run also hands the bot the script and passes 0 instead of the --until-stage value.
  if (recording ? recording->autoplay : options->autoplay) {
    const float level = recording ? recording->botSkill : options->botSkill.value_or(Autoplay::BotSkill::GOOD_LEVEL);
    const uint32_t seed = recording ? recording->seed : options->seed.value_or(App::Recording::DEFAULT_SEED);
    bot = App::InstallAutoplay(engine, Autoplay::BotSkill::FromLevel(level), seed, recording ? &script : nullptr,
                               recording ? 0 : options->untilStage.value_or(0));
  }

  Platform::SceneLoader::LoadSceneNow(firstScene);
  // A recorded run ends here with its own exit status; the frame count and screenshot handling
  // below belongs to ordinary runs.
  if (recording) return App::FinishRecordedRun(engine, *recording, options->replay, options->record);

  // Negative means no limit, which a run with a window keeps unless a screenshot is wanted.
  long long frames = options->frames;
  // A headless run has no window to close: the demo ends by itself.
  if (engine.Headless() && frames < 0) frames = HEADLESS_DEMO_FRAMES;
  if (!options->screenshot.empty()) {
    // The picture is taken of the last frame, right after it is drawn.
    if (frames < 0) frames = 120;
    // One frame is held back for the picture: of 120 frames, 119 run here and the last one after
    // the request. A count of 0 must not become -1, and it still draws the one frame.
    engine.Run(frames > 0 ? frames - 1 : 0);
    // Asked before the picture is requested, so a start that failed ends with status 1 and writes
    // no image.
    if (StartStopped()) return 1;
    engine.RequestScreenshot(options->screenshot);
    engine.RunFrame();
    if (!engine.LastScreenshotOk()) {
      std::fprintf(stderr, "counterthrow: the screenshot could not be written to %s%s\n", options->screenshot.c_str(),
                   engine.Headless() ? " (this run has no window)" : "");
      return 1;
    }
    std::printf("Screenshot written to %s\n", options->screenshot.c_str());
  } else {
#ifdef __EMSCRIPTEN__
    Platform::RunInBrowser(engine, frames);
#else
    engine.Run(frames);
#endif
  }
  return StartStopped() ? 1 : 0;
}
