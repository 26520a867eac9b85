// One frame of a fight against a crowd: stage 1's first section rebuilt with 6, 50 or 200 enemies
// (the most a section may hold), played in the real in-game scene by the autoplay bot, headless.
// Logic, physics and the bot's planning, no drawing. The cost of a frame must grow no faster than
// the crowd: per enemy it should stay flat from 6 to 200.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Autoplay.h"
#include "battle/IngameScene.h"
#include "bench/BenchGame.h"
#include "platform/app/Engine.h"
#include "platform/resources/Resources.h"
#include "stage/Enemy.h"
#include "stage/StageMesh.h"
#include "tools/autoplay/AutoplayBot.h"
#include "tools/autoplay/BotSkill.h"

namespace {

using Bench::HeadlessGame;

constexpr int ENEMIES_PER_ROW = 13;
constexpr int ENEMIES_PER_GROUP = 3;

// Stage 1 as shipped, with its first section's enemies replaced by count copies of its first one,
// in rows in front of the player, three to a group. Written under folder as an asset root that is
// looked at before the shipped assets.
bool WriteCrowdStage(const std::filesystem::path& folder, int count) {
  nlohmann::json stage = Bench::ShippedStageJson(1);
  if (!stage.is_object()) return false;
  for (auto& part : stage["children"]) {
    if (part.value("name", "") != "Actors") continue;
    nlohmann::json kept = nlohmann::json::array();
    nlohmann::json model;
    for (auto& actor : part["children"]) {
      const auto& components = actor.value("components", nlohmann::json::array());
      const bool sectionOneEnemy = !components.empty() && components[0].value("type", "") == "Enemy" &&
                                   components[0].value("_sectionId", 0) == 1;
      if (!sectionOneEnemy)
        kept.push_back(actor);
      else if (model.is_null())
        model = actor;
    }
    if (model.is_null()) return false;
    for (int i = 0; i < count; ++i) {
      nlohmann::json e = model;
      e["name"] = "Crowd" + std::to_string(i);
      e["position"] = {-6.0 + (i % ENEMIES_PER_ROW), 0.0, 10.0 + 1.5 * (i / ENEMIES_PER_ROW)};
      e["components"][0]["_groupId"] = i / ENEMIES_PER_GROUP + 1;
      kept.push_back(e);
    }
    part["children"] = kept;
  }
  std::filesystem::create_directories(folder / "Ingame/StageMesh");
  std::ofstream out(folder / "Ingame/StageMesh/StageMesh_001.json");
  out << stage.dump();
  return static_cast<bool>(out);
}

void BM_SectionCrowdFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::filesystem::path overlay =
      std::filesystem::temp_directory_path() / ("ct_bench_crowd_" + std::to_string(::getpid()));
  if (!WriteCrowdStage(overlay, count)) {
    state.SkipWithError("the crowd stage could not be written");
    return;
  }
  {
    HeadlessGame game("crowd");
    Platform::Resources::SetAssetRoots({overlay, Bench::AssetDir()});
    Platform::Engine& engine = game.Engine();
    const auto bot =
        App::InstallAutoplay(engine, Autoplay::BotSkill::FromLevel(Autoplay::BotSkill::GOOD_LEVEL), 1, nullptr);
    HeadlessGame::Boot(1, 1);
    if (!game.RunUntilLoaded()) {
      state.SkipWithError("the in-game scene did not load");
    } else {
      // The bot taps the start; the fight is on from there.
      for (int i = 0; i < 600 && HeadlessGame::Ingame()->GetState() != Project::IngameScene::State::Playing; ++i)
        engine.RunFrame();
      long long frames = 0;
      double micros = 0.0;
      for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrame();
        micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        ++frames;
      }
      const double perFrame = micros / static_cast<double>(frames ? frames : 1);
      state.counters["us_per_frame"] = perFrame;
      state.counters["us_per_enemy"] = perFrame / count;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(overlay, ec);
}
// The choice of the next group to fight, in the same crowds, with one enemy in the largest group id a
// stage may use: one look at each enemy of the section, whatever the ids.
void BM_GroupRotation(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::filesystem::path overlay =
      std::filesystem::temp_directory_path() / ("ct_bench_rotation_" + std::to_string(::getpid()));
  if (!WriteCrowdStage(overlay, count)) {
    state.SkipWithError("the crowd stage could not be written");
    return;
  }
  {
    HeadlessGame game("rotation");
    Platform::Resources::SetAssetRoots({overlay, Bench::AssetDir()});
    HeadlessGame::Boot(1, 1);
    Project::IBattleStage* stage = game.RunUntilLoaded() ? HeadlessGame::Ingame()->BattleStage() : nullptr;
    if (!stage || stage->AllEnemies().empty()) {
      state.SkipWithError("the crowd stage did not load");
    } else {
      stage->AllEnemies().back()->SetGroupId(Project::Enemy::MAX_GROUP_ID);
      int prev = 0;
      for (auto _ : state) {
        prev = stage->RotateGroupId(1, prev);
        benchmark::DoNotOptimize(prev);
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(overlay, ec);
}
BENCHMARK(BM_GroupRotation)->Arg(6)->Arg(50)->Arg(200);

BENCHMARK(BM_SectionCrowdFrame)->Arg(6)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
