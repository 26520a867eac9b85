// Loading a stage as the in-game scene does: instantiate the stage template under the stage parent
// and initialise its stage mesh (every enemy, hostage, obstacle and parachute readied, the first
// section shown). The largest shipped stage (by template size) is measured, warm: its models,
// motions and templates already read once, as they are after the first load of a run. The first,
// cold load is reported beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameComponents.h"
#include "bench/BenchGame.h"
#include "data/CommonData.h"
#include "data/remote/FirebaseController.h"
#include "data/remote/RemoteConfigSetting.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "stage/Player.h"
#include "stage/StageMesh.h"

namespace {

using Bench::AssetDir;

std::string LargestStage(int& stageId) {
  std::uintmax_t largest = 0;
  for (int i = 1; i <= 66; ++i) {
    const std::string path = Platform::Resources::FormatPath("Ingame/StageMesh/StageMesh_{0:D3}", i);
    std::error_code ec;
    // The packed size ranks the stages as their text does: they are all written alike.
    const auto size = std::filesystem::file_size(AssetDir() / (path + ".json.gz"), ec);
    if (!ec && size > largest) {
      largest = size;
      stageId = i;
    }
  }
  return Platform::Resources::FormatPath("Ingame/StageMesh/StageMesh_{0:D3}", stageId);
}

double LoadOnce(const std::string& path, Platform::Node* parent, Project::Player* player, Platform::Camera* camera,
                Project::CommonData& data, bool& ok) {
  const auto start = std::chrono::steady_clock::now();
  Platform::Node* root = Platform::Templates::Instantiate(path, parent);
  Project::StageMesh* mesh = root ? root->GetComponent<Project::StageMesh>() : nullptr;
  if (mesh) {
    mesh->Initialize(player, camera, nullptr, &data);
    mesh->AppearSectionObjects(1, false);
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  ok = mesh != nullptr;
  if (root) Platform::DestroyImmediate(root);
  return ms;
}

void BM_LoadLargestStage(benchmark::State& state) {
  Platform::Resources::SetAssetRoots({AssetDir()});
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::InstallBackends(engine);
  Platform::RegisterEngineComponents();
  Project::RegisterGameComponents();
  Project::FirebaseController::SetRemoteConfigDefaultValues(Project::RemoteConfigSetting::DEFAULT_KEY_VALUES);
  engine.GetWorld().CreateScene("Ingame");
  Project::CommonData data;
  Platform::Node* parent = Platform::Node::Create("StageParent");
  auto* camera = Platform::Node::Create("GameCamera")->AddComponent<Platform::Camera>();
  camera->GetNode()->SetPosition({0.0f, 1.6f, 0.0f});
  auto* player = Platform::Node::Create("Player")->AddComponent<Project::Player>();

  int stageId = 0;
  const std::string path = LargestStage(stageId);
  bool ok = false;
  const double coldMs = LoadOnce(path, parent, player, camera, data, ok);
  if (!ok) {
    state.SkipWithError(("stage template " + path + " does not build").c_str());
    return;
  }
  double totalMs = 0.0;
  long long loads = 0;
  for (auto _ : state) {
    totalMs += LoadOnce(path, parent, player, camera, data, ok);
    ++loads;
    engine.RunFrame();  // lets the world finish what the destroyed stage left behind
  }
  state.counters["stage"] = stageId;
  state.counters["cold_ms"] = coldMs;
  state.counters["warm_ms"] = totalMs / static_cast<double>(loads ? loads : 1);
}
BENCHMARK(BM_LoadLargestStage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
