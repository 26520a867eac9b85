// The facade over the simulator: the boot's wait, and one answer per request to the scene that
// made it - never two, never a reward on top of a cancellation, never into a scene that has gone.
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/device/Log.h"
#include "services/AdWrapper.h"
#include "support/AdTestSupport.h"

namespace {

using AdTestSupport::IronSourceController;
using Platform::AdPanelInfo;
using Project::AdWrapper;

class AdWrapperTest : public AdTestSupport::AdTest {
 protected:
  // The simulator with the switches, a controller, and the boot's wait run to its end.
  Platform::AdLocalService& Boot(const std::string& switches = R"({"rewardedSeconds": 1})") {
    WriteSwitches(switches);
    Platform::AdLocalService& sdk = UseSimulator();
    CreateController();
    RunFrames(1);
    auto wait = Host()->StartRoutine(AdWrapper::Instance().Initialize());
    EXPECT_TRUE(RunUntil([&] { return !wait.IsRunning(); }));
    EXPECT_TRUE(AdWrapper::Instance().IsInitialized());
    RunFor(0.5);  // the ads load
    return sdk;
  }
  // A rewarded request from a routine of the host, as the scene makes it.
  Platform::RoutineHandle RequestVideo() {
    return Host()->StartRoutine(AdWrapper::Instance().ShowRewardedAd([this] { _answers.push_back("cancelled"); },
                                                                     [this] { _answers.push_back("rewarded"); }));
  }
  std::vector<std::string> _answers;
};

TEST_F(AdWrapperTest, TheBootWaitEndsWhenInitialiseReturnsAndASlowNetworkGrantsNoVideo) {
  WriteSwitches(R"({"initializeDelay": 0.5, "rewardedSeconds": 0.2})");
  Platform::AdLocalService& sdk = UseSimulator();
  CreateController(false);
  RunFrames(1);
  auto wait = Host()->StartRoutine(AdWrapper::Instance().Initialize());
  EXPECT_FALSE(wait.IsRunning());
  EXPECT_TRUE(AdWrapper::Instance().IsInitialized());
  // The network is still starting: nothing is loaded, so an interstitial completes at once as
  // closed and a video is cancelled, never rewarded unwatched.
  int failed = 0, finished = 0;
  AdWrapper::Instance().ShowInterstitial([&] { ++failed; }, [&] { ++finished; });
  RequestVideo();
  RunFrames(2);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(_answers, std::vector<std::string>{"cancelled"});
  // Once it is up, videos play and pay.
  RunFor(1.5);
  _answers.clear();
  auto request = RequestVideo();
  RunFor(0.3);
  sdk.CloseShownPanel();
  ASSERT_TRUE(RunUntil([&] { return !request.IsRunning(); }, 5.0));
  EXPECT_EQ(_answers, std::vector<std::string>{"rewarded"});
}

TEST_F(AdWrapperTest, TheBootGoesOnWhenTheMediationIsMissingOrNeverAnswers) {
  {
    UseSimulator();
    Platform::Log::Capture log;
    auto wait = Host()->StartRoutine(AdWrapper::Instance().Initialize());
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "No IronSourceController"));
  }
  UseScripted();  // an SDK that never reports itself up: the boot does not wait for it
  CreateController();
  RunFrames(1);
  Platform::Log::Capture log;
  auto wait = Host()->StartRoutine(AdWrapper::Instance().Initialize());
  EXPECT_FALSE(wait.IsRunning());
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 0u);
  EXPECT_TRUE(AdWrapper::Instance().IsInitialized());
}

TEST_F(AdWrapperTest, RewardedVideosEndInExactlyOneAnswer) {
  struct Case {
    const char* switches;
    bool waitForReward;  // close after the count-down, or at once
    const char* answer;
  };
  const Case cases[] = {
      {R"({"rewardedSeconds": 1})", true, "rewarded"},
      {R"({"rewardedSeconds": 1, "rewardAfterClose": true})", true, "rewarded"},
      {R"({"rewardedSeconds": 1, "closeBeforeReward": true})", true, "cancelled"},
      {R"({"rewardedSeconds": 1})", false, "cancelled"},
      {R"({"rewardedSeconds": 1, "showFailure": true})", false, "cancelled"},
      {R"({"rewardedSeconds": 1, "noFill": true})", false, "cancelled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches);
    _answers.clear();
    auto& sdk = Boot(c.switches);
    auto request = RequestVideo();
    if (c.waitForReward) RunFor(1.1);
    sdk.CloseShownPanel();
    ASSERT_TRUE(RunUntil([&] { return !request.IsRunning(); }));
    RunFor(IronSourceController::REWARD_AFTER_CLOSE_GRACE + 0.5);
    EXPECT_EQ(_answers, std::vector<std::string>{c.answer});
    Platform::DestroyImmediate(IronSourceController::Instance()->GetNode());
  }
}

TEST_F(AdWrapperTest, InterstitialsFinishOnceWhateverTheNetworkDoes) {
  for (const char* switches : {R"({})", R"({"showFailure": true})", R"({"noFill": true})"}) {
    SCOPED_TRACE(switches);
    Boot(switches);
    int failed = 0, finished = 0;
    AdWrapper::Instance().ShowInterstitial([&] { ++failed; }, [&] { ++finished; });
    Platform::AdService::Instance().CloseShownPanel();
    RunFor(0.5);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(finished, 1);
    Platform::DestroyImmediate(IronSourceController::Instance()->GetNode());
  }
}

TEST_F(AdWrapperTest, AnAnswerAfterTheScenesChangeIsDropped) {
  auto& sdk = Boot();
  Platform::World& world = _engine->GetWorld();
  auto enterScene = [&] {
    Platform::Scene* scene = world.CreateScene("Ingame");
    world.SetActiveScene(scene);
    Platform::Node::Create("Ingame");
    return scene;
  };
  Platform::Scene* scene = enterScene();
  int finished = 0;
  AdWrapper::Instance().ShowInterstitial([] {}, [&] { ++finished; });
  ASSERT_EQ(sdk.ShownPanel().kind, AdPanelInfo::Kind::Interstitial);
  world.UnloadSceneNow(scene);
  sdk.CloseShownPanel();
  RunFor(0.5);
  EXPECT_EQ(finished, 0);

  // The routine runs on a node of another scene, so it outlives the scene that asked for the video.
  scene = enterScene();
  auto request = RequestVideo();
  ASSERT_EQ(sdk.ShownPanel().kind, AdPanelInfo::Kind::RewardedVideo);
  RunFor(1.1);  // the reward is earned
  world.UnloadSceneNow(scene);
  sdk.CloseShownPanel();
  ASSERT_TRUE(RunUntil([&] { return !request.IsRunning(); }));
  EXPECT_TRUE(_answers.empty());
}

TEST_F(AdWrapperTest, TheBannerShowsAndHidesThroughTheFacadeOnceInitialised) {
  auto& sdk = Boot(R"({})");
  EXPECT_FALSE(sdk.IsBannerShown());  // hidden as it loaded: nobody asked for it
  AdWrapper::Instance().ShowBanner();
  EXPECT_TRUE(sdk.IsBannerShown());
  AdWrapper::Instance().HideBanner();
  EXPECT_FALSE(sdk.IsBannerShown());
}

}  // namespace
