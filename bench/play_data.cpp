// What a save and a cold load of a mid-game player cost: every field written and encrypted, the
// file replaced; and the file read, decrypted and every field parsed on a fresh store.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "bench/BenchGame.h"
#include "data/CommonData.h"
#include "persistence/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DurableWriter.h"

namespace {

namespace fs = std::filesystem;

using Bench::AssetDir;

// A private data folder for the run, removed at the end.
class BenchDataDir {
 public:
  BenchDataDir() : _path(fs::temp_directory_path() / ("ct-bench-play-data-" + std::to_string(::getpid()))) {
    fs::create_directories(_path);
    Platform::DataDirectory::SetPath(_path.string());
    PlayerPrefs::Reset();
  }
  ~BenchDataDir() {
    PlayerPrefs::Reset();
    Platform::DataDirectory::SetPath("");
    fs::remove_all(_path);
  }

 private:
  fs::path _path;
};

// Stage 40 of 66: most common items owned, one rare item bought, every video offer part watched.
void FillMidGame(Project::CommonData& data) {
  data.StageId = 40;
  data.SectionId = 3;
  data.TotalSectionNumber = 177;
  data.CoinNumber = 12345;
  data.HandIds = {1, 2, 3, 4, 5, 6, 7, 10};
  data.SelectedHandId = 10;
  data.LostPresentHandId = 8;
  data.BraceletIds = {1, 2, 3, 4, 5, 6};
  data.SelectedBraceletId = 6;
  data.ArrowIds = {1, 2, 3, 4, 5, 6, 7, 9};
  data.SelectedArrowId = 9;
  data.PresentBoxLevel = 16;
  data.PresentBoxPoint = 5;
  data.ShopUnlockRandomLevelHand = 4;
  data.ShopUnlockRandomLevelBracelet = 3;
  data.ShopUnlockRandomLevelArrow = 4;
  data.ShopRareItemVideoViewCounts = {{11, 1, 4}, {9, 2, 2}, {10, 3, 3}};
  data.RetryInterstitialCandidateCount = 1;
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_SavePlayData(benchmark::State& state) {
  Platform::Resources::SetAssetRoot(AssetDir());
  BenchDataDir dir;
  Project::CommonData data;
  data.LoadPlayData();
  FillMidGame(data);
  double threadCpu = 0.0;
  for (auto _ : state) {
    // Every save sets every key, so each pass writes the whole file as the game does.
    const double before = ThreadCpuSeconds();
    data.SavePlayData();
    threadCpu += ThreadCpuSeconds() - before;
    // The durable part runs on the writer's thread. Saves come far apart in play, so each one
    // waits for the one before; the wait is the writer's time, not the playing thread's.
    Platform::DurableWriter::Flush();
  }
  // What a save costs the thread that plays.
  state.counters["playing_thread_cpu_us"] = 1e6 * threadCpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SavePlayData)->Unit(benchmark::kMicrosecond);

void BM_ColdLoadPlayData(benchmark::State& state) {
  Platform::Resources::SetAssetRoot(AssetDir());
  BenchDataDir dir;
  Project::CommonData data;
  data.LoadPlayData();
  FillMidGame(data);
  data.SavePlayData();
  for (auto _ : state) {
    PlayerPrefs::Reset();  // the next read opens, decrypts and parses the file afresh
    data.LoadPlayData();
    benchmark::DoNotOptimize(data.HandIds.data());
  }
  if (data.ArrowIds.size() != 8) state.SkipWithError("the save did not load back");
}
BENCHMARK(BM_ColdLoadPlayData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
