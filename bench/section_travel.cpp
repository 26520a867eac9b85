// One frame of section travel in the real in-game scene, headless: stage 1 loaded with its HUD, the
// player walking between its second and third sections and back, the camera rig riding along, the
// enemies of the section ahead idling. Logic only (no drawing). The first frame of each trip books
// the section (coins, the save file) and is counted apart; every other travel frame must make no
// heap allocation.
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
#include "vorn/scene/SceneManager.h"

namespace {

using Bench::HeadlessGame;

void BM_SectionTravelFrame(benchmark::State& state) {
  {
    HeadlessGame game("travel");
    Platform::Engine& engine = game.Engine();
    HeadlessGame::Boot(1, 2);
    if (!game.RunUntilLoaded()) {
      state.SkipWithError("the in-game scene did not load");
      return;
    }
    int next = 3;
    long long travelFrames = 0, travelAllocations = 0, trips = 0, tripAllocations = 0;
    double travelMicros = 0.0;
    for (auto _ : state) {
      const bool startsTrip = !HeadlessGame::Ingame()->IsTravelling();
      const long long before = TestSupport::AllocationCount();
      const auto start = std::chrono::steady_clock::now();
      if (startsTrip) {
        HeadlessGame::Ingame()->ChangeSection(next, Project::IngameScene::ENTER_BY_TRAVEL);
        next = next == 3 ? 2 : 3;
      }
      engine.RunFrame();
      const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      const long long made = TestSupport::AllocationCount() - before;
      if (startsTrip) {
        ++trips;
        tripAllocations += made;
      } else {
        ++travelFrames;
        travelAllocations += made;
        travelMicros += micros;
      }
    }
    const auto per = [](double n, long long d) { return n / static_cast<double>(d ? d : 1); };
    state.counters["trips"] = static_cast<double>(trips);
    state.counters["us_per_travel_frame"] = per(travelMicros, travelFrames);
    state.counters["allocs_per_travel_frame"] = per(static_cast<double>(travelAllocations), travelFrames);
    state.counters["allocs_per_trip_start"] = per(static_cast<double>(tripAllocations), trips);
  }
}
BENCHMARK(BM_SectionTravelFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
