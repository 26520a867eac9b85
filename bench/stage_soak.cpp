// A long sitting in one process: stage after stage is entered as the game enters the next one and
// fought by the autoplay bot for a while, headless; after the 1st, 10th, 20th, 30th and 40th stage
// the resident memory and the number of nodes in every scene are taken, on that stage and again back
// on stage 1. What one stage leaves behind shows as growth between the 10th and the 40th; a
// player who plays a thousand stages must stay near the first stage's memory.
// Not a Google benchmark: it runs once, as `bench_stage_soak [stages]`, and prints a table.

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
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

void Sample(Platform::Engine& engine, int stages, const char* where) {
  Platform::World& world = engine.GetWorld();
  size_t nodes = 0;
  for (size_t i = 0; i < world.SceneCount(); ++i) nodes += CountNodes(world.GetSceneAt(i));
  std::printf("%8d %-12s %10.1f %10zu %12zu\n", stages, where, static_cast<double>(ResidentKiB()) / 1024.0, nodes,
              CountNodes(world.PersistentScene()));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int stages = argc > 1 ? std::atoi(argv[1]) : 40;
  Platform::Log::SetConsoleLevel(Platform::Log::Level::Error);
  Bench::HeadlessGame game("soak");
  Platform::Engine& engine = game.Engine();
  const auto bot =
      App::InstallAutoplay(engine, Autoplay::BotSkill::FromLevel(Autoplay::BotSkill::GOOD_LEVEL), 7, nullptr);
  // Later stages are larger: what a stage holds while it is played is told apart from what stages
  // leave behind by measuring each time back on stage 1, the same content as the first time.
  std::printf("%8s %-12s %10s %10s %12s\n", "stages", "measured on", "RSS MiB", "nodes", "persistent");
  for (int stage = 1; stage <= stages; ++stage) {
    EnterAndFight(engine, stage);
    if (stage != 1 && stage % 10 != 0 && stage != stages) continue;
    Sample(engine, stage, fmt::format("stage {}", stage).c_str());
    if (stage == 1) continue;
    EnterAndFight(engine, 1);
    Sample(engine, stage, "stage 1");
  }
  return 0;
}
