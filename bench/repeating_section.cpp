// A section that goes round and round must cost the same in its forty-thousandth frame as in its
// first: nothing a turn leaves behind (weapons on crates, blasts, effects, physics bodies) may heap
// up. The first stage's first section is played with a wall of crates and a column put between the
// player and the axeman: the good bot catches every axe and throws it into the wall, turn after turn,
// and the section never ends. The game's CPU time per frame is taken over the first and the last
// 5,000 of 40,000 frames, and the peak memory after the first block and at the end.
// The program fails (exit 1) when the last block costs more than 10 % more per frame than the first,
// or when the peak memory grew by 1 MiB or more.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/BenchGame.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataDirectory.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

constexpr int STAGE = 1, SECTION = 1;
constexpr int FRAMES = 40000, BLOCK = 5000;
constexpr double MAX_SLOWDOWN = 1.10;
constexpr long MAX_PEAK_GROWTH_KB = 1024;

bool g_failed = false;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The process's peak resident size so far, in KiB (0 where the system does not say).
long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The shipped first stage with the wall in front of its first axeman, in an asset folder of its own
// that is looked at before the shipped one.
bool WriteWalledStage(const std::filesystem::path& root) {
  nlohmann::json stage = Bench::ShippedStageJson(1);
  if (stage.is_discarded() || !stage.contains("children")) return false;
  for (auto& child : stage["children"]) {
    if (child.value("name", "") != "Actors") continue;
    const auto obstacle = [](const char* kind, const char* name, float x, float z) {
      return nlohmann::json{{"template", std::string("Ingame/Obstacles/") + kind},
                            {"name", name},
                            {"position", {x, 0, z}},
                            {"rotation", {0, 176, 0}},
                            {"components", {{{"type", "HardPillar"}, {"_sectionId", SECTION}}}}};
    };
    child["children"].push_back(obstacle("HardPillar_Crates", "S1_Wall", -0.35f, 5.0f));
    child["children"].push_back(obstacle("HardPillar_StoneColumn", "S1_Column", -0.42f, 6.0f));
    const std::filesystem::path file = root / "Ingame/StageMesh/StageMesh_001.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << stage.dump();
    return true;
  }
  return false;
}

void BM_RepeatingSection(benchmark::State& state) {
  for (auto _ : state) {
    Bench::HeadlessGame game("repeat");
    const std::filesystem::path overlay = std::filesystem::path(Platform::DataDirectory::Path()) / "walled_assets";
    if (!WriteWalledStage(overlay)) {
      state.SkipWithError("the shipped first stage could not be read");
      g_failed = true;
      return;
    }
    Platform::Resources::SetAssetRoots({overlay, Bench::AssetDir()});
    Platform::Engine& engine = game.Engine();
    Autoplay::AutoplayBot bot(Autoplay::BotSkill::Good(), 7);
    engine.SetInputSource(&bot);
    Bench::HeadlessGame::Boot(STAGE, SECTION);
    if (!game.RunUntilLoaded()) {
      state.SkipWithError("the in-game scene did not load");
      g_failed = true;
      return;
    }
    double firstBlock = 0.0, lastBlock = 0.0;
    long peakAfterFirst = 0;
    int sectionAtEnd = 0;
    for (int frame = 0; frame < FRAMES; ++frame) {
      const double start = ThreadCpuSeconds();
      engine.RunFrame();
      const double spent = ThreadCpuSeconds() - start;
      if (frame < BLOCK) firstBlock += spent;
      if (frame >= FRAMES - BLOCK) lastBlock += spent;
      if (frame == BLOCK - 1) peakAfterFirst = PeakKb();
    }
    if (const auto* scene = Bench::HeadlessGame::Ingame()) sectionAtEnd = scene->CurrentSectionId();
    engine.SetInputSource(nullptr);
    const long growth = PeakKb() - peakAfterFirst;
    const double ratio = firstBlock > 0.0 ? lastBlock / firstBlock : 0.0;
    state.counters["first_ms_per_frame"] = firstBlock * 1000.0 / BLOCK;
    state.counters["last_ms_per_frame"] = lastBlock * 1000.0 / BLOCK;
    state.counters["last_over_first"] = ratio;
    state.counters["peak_growth_kb"] = static_cast<double>(growth);
    state.counters["section_at_end"] = sectionAtEnd;
    std::fprintf(stderr,
                 "repeating_section: first %d frames %.3f ms a frame, last %d %.3f ms (x%.3f); peak memory after the "
                 "first block %ld KiB, at the end %+ld KiB; section at the end %d\n",
                 BLOCK, firstBlock * 1000.0 / BLOCK, BLOCK, lastBlock * 1000.0 / BLOCK, ratio, peakAfterFirst, growth,
                 sectionAtEnd);
    if (sectionAtEnd != SECTION) {
      state.SkipWithError("the section did not repeat: the bot got past the wall");
      g_failed = true;
    } else if (ratio > MAX_SLOWDOWN || growth >= MAX_PEAK_GROWTH_KB) {
      state.SkipWithError("the repeating section grew dearer or heavier as it went round");
      g_failed = true;
    }
  }
}
BENCHMARK(BM_RepeatingSection)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_failed) std::fprintf(stderr, "repeating_section: FAILED\n");
  return g_failed ? 1 : 0;
}
