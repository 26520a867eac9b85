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
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataDirectory.h"
#include "platform/templates/SceneLoader.h"
#include "tests/support/CountingAllocator.h"
#include "vorn/scene/SceneManager.h"

namespace {

std::filesystem::path AssetDir() {
  if (const char* dir = std::getenv("CT_ASSET_DIR"); dir && *dir) return dir;
  return CT_SOURCE_ASSET_DIR;
}

Project::IngameScene* Ingame() {
  auto* m = Vorn::SceneManagement::SceneManager::BaseInstance();
  return m ? dynamic_cast<Project::IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
}

void BM_SectionTravelFrame(benchmark::State& state) {
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("ct_bench_travel_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataDir);
  Platform::DataDirectory::SetPath(dataDir.string());
  Platform::Resources::SetAssetRoots({AssetDir()});
  {
    Platform::Engine engine{Platform::EngineConfig{}};
    Platform::InstallBackends(engine);
    Platform::RegisterEngineComponents();
    Project::RegisterGameComponents();
    Platform::Random::InitState(1);
    Project::IngameScene::SetDeveloperStart(1, 2);
    Platform::SceneLoader::LoadSceneNow("Boot");
    for (int i = 0; i < 600 && !(Ingame() && Ingame()->IsLoadFinished()); ++i) engine.RunFrame();
    if (!Ingame() || !Ingame()->IsLoadFinished()) {
      state.SkipWithError("the in-game scene did not load");
      return;
    }
    int next = 3;
    long long travelFrames = 0, travelAllocations = 0, trips = 0, tripAllocations = 0;
    double travelMicros = 0.0;
    for (auto _ : state) {
      const bool startsTrip = !Ingame()->IsTravelling();
      const long long before = TestSupport::AllocationCount();
      const auto start = std::chrono::steady_clock::now();
      if (startsTrip) {
        Ingame()->ChangeSection(next, true);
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
  Platform::DataDirectory::SetPath("");
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(BM_SectionTravelFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
