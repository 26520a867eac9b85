// The game's analytics events as they leave the game: names, parameters in their order, and when
// they are dropped.
#include <filesystem>
#include <vector>

#include "data/remote/FirebaseController.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/sdk/AnalyticsLocalService.h"
#include "platform/sdk/SdkTaskQueue.h"
#include "support/JsonLines.h"
#include "support/RemoteConfigTestSupport.h"

namespace {

using nlohmann::ordered_json;
using Project::FirebaseController;

// Sends the game's events through the static calls of FirebaseController and checks what reaches
// the local analytics service's log file. The fixture puts that service in place as the
// process-wide instance, and Events reads its file back as ordered JSON. Events sent before the
// dependency check has answered are lost, so a test that expects output has to run frames first,
// which StartFirebase does. Focus changes broadcast by the World are a second source of events
// beside the direct calls.
class FirebaseEventsTest : public RemoteConfigTestSupport::RemoteConfigTest {
 protected:
  void SetUp() override {
    RemoteConfigTest::SetUp();
    auto analytics = std::make_unique<Platform::AnalyticsLocalService>();
    // The raw pointer has to be taken before the move below, which leaves the local unique_ptr
    // empty.
    _analytics = analytics.get();
    Platform::AnalyticsService::SetInstance(std::move(analytics));
  }
  void TearDown() override {
    // The instance and the task queue are process-wide, so both are emptied here, before the base
    // fixture goes, or they would carry over into the next test.
    Platform::AnalyticsService::SetInstance(nullptr);
    Platform::SdkTaskQueue::Clear();
    RemoteConfigTest::TearDown();
  }

  // A wrapper past its dependency check, as after the boot.
  FirebaseController* StartFirebase() {
    FirebaseController* controller = CreateController();
    // Creating the controller does not enable it; the answer of the dependency check arrives while
    // frames run.
    RunFrames(2);
    EXPECT_TRUE(controller->FirebaseEnabled());
    return controller;
  }
  // Reads the whole file anew on each call, so the result holds all events written so far in the
  // test, oldest first.
  std::vector<ordered_json> Events() const { return TestSupport::ReadJsonLines(_analytics->Log().Path()); }

  // Not owned: the pointer is good only until TearDown replaces the instance.
  Platform::AnalyticsLocalService* _analytics = nullptr;
};

TEST_F(FirebaseEventsTest, EachEventCarriesItsParametersInOrder) {
  StartFirebase();
  FirebaseController::OnStageStart(2, 3, 7);
  FirebaseController::OnStageClear(2, 3, 7, FirebaseController::RESULT_WIN);
  FirebaseController::OnStageClear(4, 1, 12, FirebaseController::RESULT_LOSE);
  FirebaseController::OnInterstitialAd(8);
  FirebaseController::OnRewardAd(9, FirebaseController::REWARD_TYPE_BONUS_COIN);

  // The numbers are written out, not taken from the constants, so renumbering one fails here: a
  // win is 1, a loss 0, a bonus coin reward 3.
  const std::vector<ordered_json> expected = {
      ordered_json::parse(R"({"event":"stage_start","parameters":{"stage_id":2,"section_id":3,"current_stage":7}})"),
      ordered_json::parse(
          R"({"event":"stage_clear","parameters":{"stage_id":2,"section_id":3,"current_stage":7,"result":1}})"),
      ordered_json::parse(
          R"({"event":"stage_clear","parameters":{"stage_id":4,"section_id":1,"current_stage":12,"result":0}})"),
      ordered_json::parse(R"({"event":"interstitial_ad","parameters":{"current_stage":8}})"),
      ordered_json::parse(R"({"event":"reward_ad","parameters":{"current_stage":9,"reward_type":3}})"),
  };
  // ordered_json compares key order too: the parameters must leave in the order of the event.
  EXPECT_EQ(Events(), expected);
}

TEST_F(FirebaseEventsTest, EventsGoToTheGameLogAtDebugLevel) {
  StartFirebase();
  Platform::Log::Capture log;
  FirebaseController::OnInterstitialAd(5);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Debug, R"("event":"interstitial_ad")"));
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 0u);
}

TEST_F(FirebaseEventsTest, EventsBeforeFirebaseIsEnabledAreLostSilently) {
  Platform::Log::Capture log;
  // The last argument differs in each of the three calls (1, 2, 3), so the one event that arrives
  // shows which call got through.
  FirebaseController::OnStageStart(1, 1, 1);  // no wrapper at all
  FirebaseController* controller = CreateController();
  FirebaseController::OnStageStart(1, 1, 2);  // the dependency check has not answered
  EXPECT_FALSE(controller->FirebaseEnabled());
  RunFrames(2);
  FirebaseController::OnStageStart(1, 1, 3);
  const auto events = Events();
  ASSERT_EQ(events.size(), 1u);  // nothing was queued for later
  EXPECT_EQ(events[0]["parameters"]["current_stage"], 3);
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 0u);
}

TEST_F(FirebaseEventsTest, MissingDependenciesSendNothing) {
  // Set before the controller exists, so that its check meets this status.
  _service->SetDependencyStatus(Platform::RemoteConfigService::DependencyStatus::UnavailableMissing);
  CreateController();
  RunFrames(2);
  FirebaseController::OnStageStart(1, 1, 1);
  // The app_open event starts from focus and not from a game call, so it is tried separately.
  Platform::World::Instance().BroadcastApplicationFocus(true);
  EXPECT_TRUE(Events().empty());
}

TEST_F(FirebaseEventsTest, RegainingFocusLogsAnAppOpen) {
  StartFirebase();
  Platform::World::Instance().BroadcastApplicationFocus(false);
  EXPECT_TRUE(Events().empty());
  Platform::World::Instance().BroadcastApplicationFocus(true);
  FirebaseController::OnStageStart(1, 2, 3);
  // No loss of focus comes between this and the previous gain, yet a second app_open is expected:
  // each broadcast of true counts, not the change.
  Platform::World::Instance().BroadcastApplicationFocus(true);
  const auto events = Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["event"], "app_open");
  EXPECT_TRUE(events[0]["parameters"].empty());
  EXPECT_EQ(events[1]["event"], "stage_start");
  EXPECT_EQ(events[2]["event"], "app_open");
}

TEST_F(FirebaseEventsTest, AnUnwritableLogDropsEventsWithOneWarning) {
  StartFirebase();
  // Something that is not a file where the log goes: no write can succeed, whoever runs the test.
  std::filesystem::create_directory(_analytics->Log().Path());
  Platform::Log::Capture log;
  FirebaseController::OnStageStart(1, 1, 1);
  FirebaseController::OnStageClear(1, 1, 1, 1);
  FirebaseController::OnInterstitialAd(1);
  // Three failed writes give one warning, while the dropped-line count still rises for each.
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, std::string(_analytics->Log().Path())));
  EXPECT_EQ(_analytics->Log().DroppedLines(), 3u);

  // Once the log can be written again, events arrive again.
  std::filesystem::remove(_analytics->Log().Path());
  FirebaseController::OnRewardAd(2, FirebaseController::REWARD_TYPE_SKIN);
  const auto events = Events();
  // Only the reward event is there: the three dropped ones are not written afterwards.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "reward_ad");
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
}

}  // namespace
