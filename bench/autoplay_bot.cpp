// The autoplay bot's own work in one frame, headless in the real in-game scene of stage 1: looking at
// the screen (weapons projected and judged, enemies and hostages placed, the throw pictured) and
// deciding the finger, while a weapon comes (range 0) and while it aims the caught one back (range
// 1). The scene is held still on that frame and the bot looks at it again and again; the game's own
// frame is not in the figure. Every measured look must make no heap allocation.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameComponents.h"
#include "battle/IngameScene.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataDirectory.h"
#include "platform/templates/SceneLoader.h"
#include "tests/support/CountingAllocator.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

using Autoplay::BotView;

std::filesystem::path AssetDir() {
  if (const char* dir = std::getenv("CT_ASSET_DIR"); dir && *dir) return dir;
  return CT_SOURCE_ASSET_DIR;
}

void BM_AutoplayBotLook(benchmark::State& state) {
  const BotView wanted = state.range(0) == 1 ? BotView::Aim : BotView::Catch;
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("ct_bench_bot_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataDir);
  Platform::DataDirectory::SetPath(dataDir.string());
  Platform::Resources::SetAssetRoots({AssetDir()});
  {
    Platform::Engine engine{Platform::EngineConfig{}};
    Platform::InstallBackends(engine);
    Platform::RegisterEngineComponents();
    Project::RegisterGameComponents();
    Platform::Random::InitState(1);
    Autoplay::AutoplayBot bot(Autoplay::BotSkill::Good(), 1);
    engine.SetInputSource(&bot);
    Project::IngameScene::SetDeveloperStart(1, 1);
    Platform::SceneLoader::LoadSceneNow("Boot");
    for (int i = 0; i < 1200 && bot.LastObservation().view != wanted; ++i) engine.RunFrame();
    engine.RunFrame();
    engine.SetInputSource(nullptr);
    if (bot.LastObservation().view != wanted) {
      state.SkipWithError("the bot never saw the screen it is measured on");
      return;
    }

    Autoplay::BotObserver observer;
    Autoplay::BotPlanner planner(Autoplay::BotSkill::Good(), 1);
    Autoplay::BotObservation observation;
    observation.weapons.reserve(Autoplay::BotObserver::WEAPON_BUFFER);
    observation.enemies.reserve(64);
    observation.hostages.reserve(16);
    Autoplay::SectionSnapshot snapshot;
    double time = 100.0;
    observer.Observe(time, observation, snapshot);  // first sight: whatever is made once is made
    planner.Plan(observation);
    long long looks = 0, allocations = 0;
    double micros = 0.0;
    for (auto _ : state) {
      time += 1.0 / 60.0;
      const long long before = TestSupport::AllocationCount();
      const auto start = std::chrono::steady_clock::now();
      observer.Observe(time, observation, snapshot);
      benchmark::DoNotOptimize(planner.Plan(observation));
      micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      allocations += TestSupport::AllocationCount() - before;
      ++looks;
    }
    const auto per = [](double n, long long d) { return n / static_cast<double>(d ? d : 1); };
    state.counters["us_per_look"] = per(micros, looks);
    state.counters["allocs_per_look"] = per(static_cast<double>(allocations), looks);
    state.counters["weapons_seen"] = static_cast<double>(observation.weapons.size());
    state.counters["markers"] = static_cast<double>(observation.counterMarkers);
  }
  Platform::DataDirectory::SetPath("");
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(BM_AutoplayBotLook)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
