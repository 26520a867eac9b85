#pragma once
// What the benchmarks share: the asset folder they read, and a headless game on a throw-away data
// folder, booted as a player starts it, for the benchmarks that measure frames of the real scenes.
#include <unistd.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameComponents.h"
#include "battle/IngameScene.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/random/Random.h"
#include "platform/resources/Gzip.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataDirectory.h"
#include "platform/templates/SceneLoader.h"
#include "vorn/scene/SceneManager.h"

namespace Bench {

// CT_ASSET_DIR when set, else the source tree's assets.
inline std::filesystem::path AssetDir() {
  if (const char* dir = std::getenv("CT_ASSET_DIR"); dir && *dir) return dir;
  return CT_SOURCE_ASSET_DIR;
}

// A shipped stage's template as JSON (discarded when it cannot be read), for benchmarks that change
// one and write it under an asset root of their own.
inline nlohmann::json ShippedStageJson(int stageId) {
  std::ifstream in(AssetDir() / fmt::format("Ingame/StageMesh/StageMesh_{:03}.json.gz", stageId), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  const auto text = Platform::Gzip::Unpack(bytes, error);
  return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
}

class HeadlessGame {
 public:
  explicit HeadlessGame(const std::string& name)
      : _dataDir(std::filesystem::temp_directory_path() / ("ct_bench_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(_dataDir);
    Platform::DataDirectory::SetPath(_dataDir.string());
    Platform::Resources::SetAssetRoots({AssetDir()});
    _engine = std::make_unique<Platform::Engine>(Platform::EngineConfig{});
    Platform::InstallBackends(*_engine);
    Platform::RegisterEngineComponents();
    Project::RegisterGameComponents();
    Platform::Random::InitState(1);
  }
  // The engine goes before its data folder.
  ~HeadlessGame() {
    _engine.reset();
    Platform::DataDirectory::SetPath("");
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  Platform::Engine& Engine() { return *_engine; }
  // Starts the boot towards the in-game scene on that stage and section.
  static void Boot(int stageId, int sectionId) {
    Project::IngameScene::SetDeveloperStart(stageId, sectionId);
    Platform::SceneLoader::LoadSceneNow("Boot");
  }
  // Runs frames until the in-game scene has loaded; false when it did not within maxFrames.
  bool RunUntilLoaded(int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !(Ingame() && Ingame()->IsLoadFinished()); ++i) _engine->RunFrame();
    return Ingame() && Ingame()->IsLoadFinished();
  }
  static Project::IngameScene* Ingame() {
    auto* m = Vorn::SceneManagement::SceneManager::Instance();
    return m ? dynamic_cast<Project::IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
  }

 private:
  std::filesystem::path _dataDir;
  std::unique_ptr<Platform::Engine> _engine;
};

}  // namespace Bench
