// The shipped boot scene carries the mediation controller and its banner, waits for the ads before
// it goes to the in-game scene, and a full-screen ad there closes under a tap on its close button
// through the game's own event system, as the autoplay bot taps it.
#include <gtest/gtest.h>

#include "battle/IngameScene.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdLocalService.h"
#include "platform/templates/SceneLoader.h"
#include "services/AdWrapper.h"
#include "services/IronSourceController.h"
#include "support/GameFixture.h"
#include "vorn/scene/SceneManager.h"

namespace {

using Platform::AdPanelInfo;
using Project::AdWrapper;
using Vorn::Extensions::IronSourceWrapper_7_1::IronSourceController;

class AdBootTest : public TestSupport::GameFixture {
 protected:
  ~AdBootTest() override { Platform::AdService::SetInstance(nullptr); }
  Project::IngameScene* Ingame() {
    auto* m = Vorn::SceneManagement::SceneManager::Instance();
    return m ? dynamic_cast<Project::IngameScene*>(m->CurrentPrimaryScene()) : nullptr;
  }
};

TEST_F(AdBootTest, TheBootWaitsForTheAdsAndAFingerClosesAnInterstitialInTheGame) {
  Platform::AdService::SetInstance(nullptr);  // a fresh simulator, as at a start of the game
  Platform::Log::Capture log;
  Platform::SceneLoader::LoadSceneNow("Boot");
  ASSERT_TRUE(RunUntil([&] { return Ingame() != nullptr; }, 400));
  EXPECT_TRUE(AdWrapper::Instance().IsInitialized());  // before the in-game scene came
  IronSourceController* controller = IronSourceController::Instance();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->GetNode()->GetScene(), _engine.GetWorld().PersistentScene());
  ASSERT_NE(controller->GetBanner(), nullptr);
  EXPECT_EQ(log.Count(Platform::Log::Level::Error), 0u);
  ASSERT_TRUE(RunUntil([&] { return Ingame()->GetState() == Project::IngameScene::State::Home; }, 400));
  RunFrames(30);  // the interstitial loads

  int finished = 0;
  AdWrapper::Instance().ShowInterstitial([] {}, [&] { ++finished; });
  Platform::AdService& sdk = Platform::AdService::Instance();
  ASSERT_TRUE(RunUntil([&] { return sdk.ShownPanel().closeButtonShown; }, 600));
  EXPECT_EQ(sdk.ShownPanel().kind, AdPanelInfo::Kind::Interstitial);
  const glm::vec2 close = sdk.ShownPanel().closeButtonScreenPoint;
  Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Down, close);
  RunFrames(2);
  Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Up, close);
  ASSERT_TRUE(RunUntil([&] { return finished > 0; }, 30));
  EXPECT_EQ(sdk.ShownPanel().kind, AdPanelInfo::Kind::None);
  RunFrames(30);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Ingame()->GetState(), Project::IngameScene::State::Home);  // the tap went to the ad only
}

}  // namespace
