// What a cold load of a save file with very many pairs costs, as the game starts and as the
// inspector tool dumps it: every field read and decrypted, every key checked for a repeat. The
// figures across the sizes show whether the load stays linear in the number of pairs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "persistence/PlayerPrefs.h"
#include "platform/storage/DataDirectory.h"

namespace {

namespace fs = std::filesystem;

// A private data folder holding a save of `pairs` pairs, removed at the end.
class LargeSave {
 public:
  explicit LargeSave(int pairs)
      : _dir(fs::temp_directory_path() / ("ct-bench-prefs-load-" + std::to_string(::getpid()))) {
    fs::create_directories(_dir);
    Platform::DataDirectory::SetPath(_dir.string());
    PlayerPrefs::Reset();
    PlayerPrefs::PlayerPrefsData data;
    for (int i = 0; i < pairs; ++i) data.Set("key" + std::to_string(i), "value " + std::to_string(i * 7));
    _ok = data.Save(Path(), true);
  }
  ~LargeSave() {
    PlayerPrefs::Reset();
    Platform::DataDirectory::SetPath("");
    std::error_code ec;
    fs::remove_all(_dir, ec);
  }
  std::string Path() const { return (_dir / std::string(PlayerPrefs::FileName)).string(); }
  bool Ok() const { return _ok; }

 private:
  fs::path _dir;
  bool _ok = false;
};

// The inspector's path: the store read into a fresh PlayerPrefsData.
void BM_LoadSaveFile(benchmark::State& state) {
  const auto pairs = static_cast<size_t>(state.range(0));
  LargeSave save(static_cast<int>(pairs));
  if (!save.Ok()) state.SkipWithError("the save could not be written");
  for (auto _ : state) {
    PlayerPrefs::PlayerPrefsData data;
    if (data.Load(save.Path(), true) != PlayerPrefs::PlayerPrefsData::LoadStatus::Loaded || data.GetCount() != pairs)
      state.SkipWithError("the save did not load back");
    benchmark::DoNotOptimize(data.Keys().data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LoadSaveFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The game's path: the first look-up after a start loads the file, then a look-up per key.
void BM_GameStartWithLargeSave(benchmark::State& state) {
  LargeSave save(static_cast<int>(state.range(0)));
  if (!save.Ok()) state.SkipWithError("the save could not be written");
  const std::string lastKey = "key" + std::to_string(state.range(0) - 1);
  for (auto _ : state) {
    PlayerPrefs::Reset();
    benchmark::DoNotOptimize(PlayerPrefs::GetString(lastKey));
  }
}
BENCHMARK(BM_GameStartWithLargeSave)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
