// A long sitting in one process: stage after stage is entered as the game enters the next one and
// fought by the autoplay bot for a while, headless; after the 1st, 10th, 20th, ... stage the resident
// memory, the heap in use and the number of nodes in every scene are taken, on that stage and again
// back on stage 1. A player who plays a thousand stages must stay near the first stage's memory.
//
//   bench_stage_soak [stages] [--repeat K]
//
// Stages 1, 2, 3, ... by default. Later stages are larger (more figures, more scenery), and a large
// stage raises the resident memory to its own size while it is played; the allocator cannot hand
// every page of it back once it goes, so back on stage 1 the figure keeps part of the largest
// stage's size. What stages keep shows in the heap in use: back on stage 1 after the last stage it
// must be within the budget of what it was after the 10th. With --repeat K the sitting plays stages
// 1..K over and over, the same content each round: there the resident memory itself must stay within
// the budget of the 10th, since a stage played again must leave nothing behind.
// Not a Google benchmark: it runs once, prints a table, and exits 1 when a budget is broken.

#include <fmt/format.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "app/Autoplay.h"
#include "battle/IngameScene.h"
#include "bench/BenchGame.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/Models.h"
#include "tools/autoplay/AutoplayBot.h"
#include "tools/autoplay/BotSkill.h"

namespace {

// What a long sitting may gain between its 10th stage and its last, in MiB.
constexpr double BUDGET_MIB = 2.0;

double StatusMiB(std::string_view key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0)
      return static_cast<double>(std::strtol(line.c_str() + key.size(), nullptr, 10)) / 1024.0;
  return -1.0;
}

struct Memory {
  double resident = 0.0;   // MiB the system gives the process now
  double highWater = 0.0;  // the most it ever gave
  double heapInUse = 0.0;  // MiB of blocks the program holds
};

Memory Measure() {
  const struct mallinfo2 heap = mallinfo2();
  return {StatusMiB("VmRSS:"), StatusMiB("VmHWM:"),
          static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0)};
}

size_t CountNodes(const Platform::Node& n) {
  size_t count = 1;
  for (size_t i = 0; i < n.ChildCount(); ++i) count += CountNodes(*n.GetChild(i));
  return count;
}

constexpr int FIGHT_FRAMES = 1500;

size_t CountNodes(const Platform::Scene* scene) {
  size_t count = 0;
  if (scene)
    for (size_t i = 0; i < scene->RootCount(); ++i) count += CountNodes(*scene->GetRoot(i));
  return count;
}

// Enters the stage as the game enters the next one and lets the bot fight in it for a while: its
// template, figures, weapons, motions and effects all come in.
void EnterAndFight(Platform::Engine& engine, int stage) {
  Project::IngameScene::SetDeveloperStart(stage, 1);
  const Project::IngameScene* before = Bench::HeadlessGame::Ingame();
  if (!before)
    Bench::HeadlessGame::Boot(stage, 1);
  else
    Bench::HeadlessGame::Ingame()->GotoNextScene("Ingame");
  for (int i = 0; i < 2000; ++i) {
    engine.RunFrame();
    const Project::IngameScene* now = Bench::HeadlessGame::Ingame();
    if (now && now != before && now->IsLoadFinished()) break;
  }
  for (int i = 0; i < FIGHT_FRAMES; ++i) engine.RunFrame();
}

Memory Sample(Platform::Engine& engine, int stages, const std::string& where) {
  Platform::World& world = engine.GetWorld();
  size_t nodes = 0;
  for (size_t i = 0; i < world.SceneCount(); ++i) nodes += CountNodes(world.GetSceneAt(i));
  const Memory m = Measure();
  std::printf("%8d %-12s %10.1f %10.1f %10.1f %8zu %11zu\n", stages, where.c_str(), m.resident, m.highWater,
              m.heapInUse, nodes, CountNodes(world.PersistentScene()));
  std::fflush(stdout);
  return m;
}

bool WithinBudget(const char* what, double tenth, double last, int stages) {
  const bool ok = last - tenth <= BUDGET_MIB;
  std::printf("%s back on stage 1: %.1f MiB after 10 stages, %.1f after %d (%+.1f; budget %+.1f): %s\n", what, tenth,
              last, stages, last - tenth, BUDGET_MIB, ok ? "ok" : "OVER BUDGET");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  int stages = 40, repeat = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--repeat" && i + 1 < argc)
      repeat = std::atoi(argv[++i]);
    else
      stages = std::atoi(argv[i]);
  }
  if (stages < 1 || repeat < 0) {
    std::fprintf(stderr, "usage: bench_stage_soak [stages] [--repeat K]\n");
    return 2;
  }
  Platform::Log::SetConsoleLevel(Platform::Log::Level::Error);
  Bench::HeadlessGame game("soak");
  Platform::Engine& engine = game.Engine();
  const auto bot =
      App::InstallAutoplay(engine, Autoplay::BotSkill::FromLevel(Autoplay::BotSkill::GOOD_LEVEL), 7, nullptr);
  // What a stage holds while it is played is told apart from what stages leave behind by measuring
  // each time back on stage 1, the same content as the first time.
  std::printf("%8s %-12s %10s %10s %10s %8s %11s\n", "stages", "measured on", "RSS MiB", "peak MiB", "heap MiB",
              "nodes", "persistent");
  Memory tenth, last;
  for (int played = 1; played <= stages; ++played) {
    const int stage = repeat > 0 ? (played - 1) % repeat + 1 : played;
    EnterAndFight(engine, stage);
    if (played != 1 && played % 10 != 0 && played != stages) continue;
    Sample(engine, played, fmt::format("stage {}", stage));
    if (played == 1) continue;
    EnterAndFight(engine, 1);
    last = Sample(engine, played, "stage 1");
    if (played == 10) tenth = last;
  }
  if (stages < 20) return 0;  // too short a sitting to tell growth from noise
  bool ok = WithinBudget("heap in use", tenth.heapInUse, last.heapInUse, stages);
  if (repeat > 0) ok = WithinBudget("resident memory", tenth.resident, last.resident, stages) && ok;
  return ok ? 0 : 1;
}
