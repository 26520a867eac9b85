#pragma once
// The whole game booted headless into the in-game home on a stage and section of the test's choice,
// with the local ad network serving short ads: the ground for the result, retry and ad flows.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "frame/SceneManager.h"
#include "platform/sdk/AdService.h"
#include "platform/templates/SceneLoader.h"
#include "services/AdWrapper.h"
#include "support/GameFixture.h"
#include "vorn/extensions/storereview/StoreReview.h"
#include "vorn/scene/SceneManager.h"

namespace TestSupport {

class IngameFlowFixture : public GameFixture {
 protected:
  // Short ads: an interstitial may be closed after 0.2 s, a video pays after 0.2 s.
  static constexpr const char* SHORT_ADS = R"({"initializeDelay": 0.05, "loadLatency": 0.05,
    "interstitialSeconds": 0.2, "rewardedSeconds": 0.2})";

  IngameFlowFixture() {
    // Every test starts a fresh run of the game: no ad has been seen yet.
    Project::AdPolicy::SessionSpacing() = Project::AdSpacing{};
    Vorn::Extensions::StoreReviewWrapper_1_5::StoreReview::Reset();
  }
  ~IngameFlowFixture() override {
    Project::IngameScene::SetDeveloperStart(0, 0);
    Platform::AdService::SetInstance(nullptr);
  }

  Project::IngameScene* Ingame() {
    auto* m = Vorn::SceneManagement::SceneManager::Instance();
    return m ? dynamic_cast<Project::IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
  }
  Project::CommonData& Data() { return *Project::SceneManager::Instance()->CommonData; }

  // Boots to the home screen of stage/section with the ad network's switches, its ads loaded.
  Project::IngameScene* BootTo(int stageId, int sectionId, const std::string& adSwitches = SHORT_ADS) {
    std::ofstream(_dataDir.Dir() / "ad_simulator.json") << adSwitches;
    Project::IngameScene::SetDeveloperStart(stageId, sectionId);
    Platform::SceneLoader::LoadSceneNow("Boot");
    if (!RunUntil([&] { return Ingame() && Ingame()->GetState() == Project::IngameScene::State::Home; }, 900))
      return nullptr;
    RunSeconds(0.3f);  // the first interstitial and video load
    return Ingame();
  }

  void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60.0f))); }

  static Platform::AdPanelInfo::Kind ShownAd() { return Platform::AdService::Instance().ShownPanel().kind; }
  // Waits out the shown ad's count-down and closes it.
  void WatchAdToItsEnd() {
    RunUntil([] { return Platform::AdService::Instance().ShownPanel().secondsLeft <= 0.0f; }, 120);
    RunFrames(1);
    Platform::AdService::Instance().CloseShownPanel();
    RunSeconds(0.3f);  // the close reaches the game, the next ad loads
  }
};

}  // namespace TestSupport
