// The shipped boot scene brings up the attribution SDKs beside Firebase: they survive the change to
// the in-game scene, report the start's activations, and the analytics follow the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/IngameScene.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/sdk/AnalyticsLocalService.h"
#include "platform/sdk/AttributionLocalService.h"
#include "platform/sdk/SdkTaskQueue.h"
#include "platform/templates/SceneLoader.h"
#include "support/GameFixture.h"
#include "support/JsonLines.h"
#include "vorn/scene/SceneManager.h"

namespace {

class ServicesBootTest : public TestSupport::GameFixture {
 protected:
  ServicesBootTest() {
    Platform::AnalyticsService::SetInstance(std::make_unique<Platform::AnalyticsLocalService>());
    Platform::AttributionService::SetInstance(std::make_unique<Platform::AttributionLocalService>());
  }
  ~ServicesBootTest() override {
    Platform::AnalyticsService::SetInstance(nullptr);
    Platform::AttributionService::SetInstance(nullptr);
    Platform::SdkTaskQueue::Clear();
  }
  bool AtHome() {
    auto* m = Vorn::SceneManagement::SceneManager::Instance();
    auto* ingame = m ? dynamic_cast<Project::IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
    return ingame && ingame->GetState() == Project::IngameScene::State::Home;
  }
  // Joins two fields of each record, so sdk "tenjin" and event "connect" give "tenjin/connect"; a
  // null b leaves the first field alone. File order is kept.
  std::vector<std::string> Lines(std::string_view fileName, const char* a, const char* b) {
    std::vector<std::string> out;
    for (const auto& line : TestSupport::ReadJsonLines(_dataDir.Dir().string() + "/" + std::string(fileName)))
      out.push_back(line[a].get<std::string>() + (b ? "/" + line[b].get<std::string>() : ""));
    return out;
  }
};

TEST_F(ServicesBootTest, TheAttributionSdksStartWithTheGameAndStay) {
  Platform::Log::Capture log;
  Platform::SceneLoader::LoadSceneNow("Boot");
  ASSERT_TRUE(RunUntil([&] { return AtHome(); }, 400));
  const Platform::Scene* persistent = _engine.GetWorld().PersistentScene();
  std::vector<std::string> roots;
  for (size_t i = 0; i < persistent->RootCount(); ++i) roots.push_back(persistent->GetRoot(i)->Name());
  for (const char* sdk : {"FirebaseController", "FacebookController", "TenjinController", "AppsFlyerObject"})
    EXPECT_NE(std::find(roots.begin(), roots.end(), sdk), roots.end()) << sdk;
  // Whole vectors are compared, so a repeated, extra or reordered activation fails as surely as a
  // missing one.
  EXPECT_EQ(Lines(Platform::AttributionLocalService::EVENTS_FILE_NAME, "sdk", "event"),
            (std::vector<std::string>{"tenjin/connect", "facebook/activate_app"}));

  // The first section's start was logged at home; coming back into focus adds the app's opening.
  _engine.GetWorld().BroadcastApplicationFocus(true);
  EXPECT_EQ(Lines(Platform::AnalyticsLocalService::EVENTS_FILE_NAME, "event", nullptr),
            (std::vector<std::string>{"stage_start", "app_open"}));
  // The capture was opened before the load, so this count covers boot as well as the focus change.
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 0u);
}

}  // namespace
