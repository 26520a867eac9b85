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
#include "bench/BenchGame.h"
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

using Bench::HeadlessGame;

void BM_AutoplayBotLook(benchmark::State& state) {
  const BotView wanted = state.range(0) == 1 ? BotView::Aim : BotView::Catch;
  {
    HeadlessGame game("bot");
    Platform::Engine& engine = game.Engine();
    Autoplay::AutoplayBot bot(Autoplay::BotSkill::Good(), 1);
    engine.SetInputSource(&bot);
    HeadlessGame::Boot(1, 1);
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
}
BENCHMARK(BM_AutoplayBotLook)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
