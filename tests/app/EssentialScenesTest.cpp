// A scene the game cannot run without (Boot, Loading, Ingame) that fails to load stops the start
// with a message and a failing exit code, instead of a run of empty frames that ends "well".
#include "app/EssentialScenes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameComponents.h"
#include "app/RunGame.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/device/Log.h"
#include "platform/templates/SceneLoader.h"
#include "support/TempAssets.h"
#include "support/TempDataDir.h"
#include "support/TempDirectory.h"

namespace {

// The first half of a shipped scene file, as a copy cut short would leave it.
std::string TruncatedScene(const std::string& name) {
  std::ifstream in(std::string(CT_TEST_SOURCE_DIR) + "/assets/Scenes/" + name + ".json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string whole = text.str();
  return whole.empty() ? std::string("{\"roots\": [") : whole.substr(0, whole.size() / 2);
}

TEST(EssentialScenesTest, AFailedSceneStopsTheStartOnlyWhenTheGameNeedsIt) {
  struct Case {
    const char* scene;
    const char* firstScene;
    bool stops;
  };
  const Case cases[] = {
      {"Boot", "Boot", true},      {"Loading", "Boot", true},
      {"Ingame", "Boot", true},    {"Showroom", "Showroom", true},  // the first scene of a --showroom run
      {"Showroom", "Boot", false}, {"Extra", "Boot", false},
  };
  for (const auto& c : cases) {
    TestSupport::TempDataDir data;
    TestSupport::TempAssets assets;
    assets.Write(std::string("Scenes/") + c.scene, "{\"roots\": [{\"name\": \"" + std::string(c.scene) + "\"");
    Platform::Engine engine{Platform::EngineConfig{}};
    Platform::InstallBackends(engine);
    Platform::RegisterEngineComponents();
    Project::RegisterGameComponents();
    App::InstallEssentialSceneCheck(engine, c.firstScene);
    Platform::Log::Capture log;
    Platform::SceneLoader::LoadSceneNow(c.scene);
    const std::string where = std::string(c.scene) + " (first scene " + c.firstScene + ")";
    EXPECT_EQ(App::EssentialSceneFailed(), c.stops) << where;
    EXPECT_EQ(engine.QuitRequested(), c.stops) << where;
    const std::string message = std::string("The game cannot start: the scene \"") + c.scene + "\" could not be loaded";
    EXPECT_EQ(log.Contains(Platform::Log::Level::Error, message), c.stops) << where;
    if (c.stops) {  // the reason names the file
      EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, (assets.Dir() / "Scenes").string())) << where;
    }
  }
}

TEST(EssentialScenesTest, TheGameExitsWithAFailureAndRunsNoFurther) {
  struct Case {
    const char* scene;
    const char* absent;  // a line the run must not reach
  };
  const Case cases[] = {
      {"Boot", "Boot scene started"},
      {"Loading", "Scene \"Ingame\" loaded"},
      {"Ingame", "In-game state Home"},
  };
  for (const auto& c : cases) {
    TestSupport::TempAssets assets;
    TestSupport::TempDirectory data;
    assets.Write(std::string("Scenes/") + c.scene, TruncatedScene(c.scene));
    const auto run = AppTest::RunGame("--headless --frames 600 --data-dir '" + data.Path() + "'",
                                      "CT_ASSET_DIR='" + assets.Dir().string() + "' ");
    EXPECT_EQ(run.status, 1) << c.scene << "\n" << run.output;
    EXPECT_NE(run.output.find(std::string("The game cannot start: the scene \"") + c.scene + "\""), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find(c.absent), std::string::npos) << c.scene << "\n" << run.output;
  }
}

}  // namespace
