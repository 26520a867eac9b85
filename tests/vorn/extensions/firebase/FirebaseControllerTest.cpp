// The start of the remote configuration as the boot sees it: dependency check, the one fetch, and
// the wait of at most 2 s.
#include "app/GameComponents.h"
#include "data/remote/FirebaseController.h"
#include "data/remote/RemoteConfigKey.h"
#include "data/remote/RemoteConfigSetting.h"
#include "platform/device/Log.h"
#include "platform/templates/ComponentRegistry.h"
#include "support/RemoteConfigTestSupport.h"

namespace {

using Project::FirebaseController;
using Project::RemoteConfigKey;
using FirebaseControllerTest = RemoteConfigTestSupport::RemoteConfigTest;

TEST_F(FirebaseControllerTest, DefaultsAnswerUntilServerValuesAreActivated) {
  // HEADSHOT_TEXT_EFFECT_VISIBLE is sent as JSON text, not as a JSON boolean, and must still read
  // as true once activated.
  WriteServerValues(R"({"PLAYER_DEFAULT_HP": 5, "STAGE_MESH_FOOTER": "b", "HEADSHOT_TEXT_EFFECT_VISIBLE": "true"})");
  FirebaseController* controller = CreateController();
  EXPECT_EQ(FirebaseController::Instance(), controller);
  EXPECT_FALSE(controller->FirebaseEnabled());
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong(RemoteConfigKey::PLAYER_DEFAULT_HP), 3);
  EXPECT_EQ(FirebaseController::GetRemoteConfigDouble(RemoteConfigKey::CATCH_CONTROL_SLOW_LV1_TIME_SCALE), 0.4);
  EXPECT_TRUE(FirebaseController::GetRemoteConfigBoolean(RemoteConfigKey::PLAYER_DAMAGED_HP_EFFECT_VISIBLE));
  EXPECT_EQ(FirebaseController::GetRemoteConfigString(RemoteConfigKey::STAGE_MESH_FOOTER), "");

  RunFrames(1);  // the dependency check answers after a frame
  EXPECT_TRUE(controller->FirebaseEnabled());
  // Enabled and fetched are separate steps: the passed dependency check turns the first on while
  // the fetch is still running.
  EXPECT_FALSE(controller->RemoteConfig()->IsFetched());

  // The 2 s are an upper limit; the wait should end soon after the fetch does. Polling notices the
  // end a little late, which is why the upper bound is looser than the lower one.
  const double waited = TimeWhenWaitEnds(2.0f);
  EXPECT_GT(waited, Platform::RemoteConfigLocalService::DEFAULT_FETCH_LATENCY - 0.05);
  EXPECT_LT(waited, Platform::RemoteConfigLocalService::DEFAULT_FETCH_LATENCY + 0.2);
  EXPECT_TRUE(controller->RemoteConfig()->IsFetched());
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong(RemoteConfigKey::PLAYER_DEFAULT_HP), 5);
  EXPECT_EQ(FirebaseController::GetRemoteConfigString(RemoteConfigKey::STAGE_MESH_FOOTER), "b");
  EXPECT_TRUE(FirebaseController::GetRemoteConfigBoolean(RemoteConfigKey::HEADSHOT_TEXT_EFFECT_VISIBLE));
  // Keys the server did not send keep their defaults.
  EXPECT_EQ(FirebaseController::GetRemoteConfigDouble(RemoteConfigKey::ENEMY_WEAPON_MAX_VELOCITY), 20.0);
}

TEST_F(FirebaseControllerTest, WithoutANetworkTheWaitEndsAtItsFirstPoll) {
  Platform::Network::SetReachabilityOverride(Platform::Network::Reachability::NotReachable);
  WriteServerValues(R"({"PLAYER_DEFAULT_HP": 9})");
  FirebaseController* controller = CreateController();
  const double waited = TimeWhenWaitEnds(2.0f);
  // IsFetched here means that there is nothing left to wait for, not that values arrived: the 9 in
  // the server file is never read and the default 3 stays.
  EXPECT_TRUE(controller->RemoteConfig()->IsFetched());
  // The tolerance is one and a half frames at 60 frames per second, 0.025 s.
  EXPECT_NEAR(waited, FirebaseController::WAIT_POLL_INTERVAL, 1.5 / 60.0);
  // Nothing was fetched or activated.
  EXPECT_EQ(_service->PendingContinuations(), 0u);
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong(RemoteConfigKey::PLAYER_DEFAULT_HP), 3);
}

TEST_F(FirebaseControllerTest, ALateFetchStillAppliesToLaterReads) {
  WriteServerValues(R"({"PLAYER_DEFAULT_HP": 7})");
  // Longer than the 2 s wait below, so the timeout comes first.
  _service->SetFetchLatency(3.0);
  FirebaseController* controller = CreateController();
  const double waited = TimeWhenWaitEnds(2.0f);
  EXPECT_NEAR(waited, 2.0, 0.15);  // the timeout, about 20 polls
  EXPECT_FALSE(controller->RemoteConfig()->IsFetched());
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong(RemoteConfigKey::PLAYER_DEFAULT_HP), 3);  // this stage load
  // 2.0 s of waiting plus 1.2 s makes 3.2 s, past the latency of 3.0 s. The timeout gave up only
  // the wait; the fetch went on and its values were activated.
  RunFor(1.2);
  EXPECT_TRUE(controller->RemoteConfig()->IsFetched());
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong(RemoteConfigKey::PLAYER_DEFAULT_HP), 7);  // the next one
}

TEST_F(FirebaseControllerTest, MissingDependenciesAreLoggedAndTheWaitTimesOut) {
  // Set before the controller exists, because its start runs the dependency check.
  _service->SetDependencyStatus(Platform::RemoteConfigService::DependencyStatus::UnavailableMissing);
  WriteServerValues(R"({"PLAYER_DEFAULT_HP": 7})");
  // Opened before the controller is created, so that the error logged during its start is
  // captured.
  Platform::Log::Capture log;
  FirebaseController* controller = CreateController();
  const double waited = TimeWhenWaitEnds(2.0f);
  EXPECT_TRUE(
      log.Contains(Platform::Log::Level::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_FALSE(controller->FirebaseEnabled());
  EXPECT_EQ(controller->App(), nullptr);
  // Unlike the case without a network, nothing marks the configuration as fetched here, so the
  // wait runs to its full limit.
  EXPECT_NEAR(waited, 2.0, 0.15);
  // Nothing was fetched, and the getters still answer from the registered defaults.
  EXPECT_FALSE(controller->RemoteConfig()->IsFetched());
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong(RemoteConfigKey::PLAYER_DEFAULT_HP), 3);
}

TEST_F(FirebaseControllerTest, AFailedFetchStillActivatesAndEndsTheWait) {
  // No server file: the fetch fails.
  FirebaseController* controller = CreateController();
  const double waited = TimeWhenWaitEnds(2.0f);
  // A failed fetch sets the flag as well, so callers cannot take it as proof of server values; the
  // read below still gives the default 3.
  EXPECT_TRUE(controller->RemoteConfig()->IsFetched());
  // Well under the 2 s limit, which shows that the failure ended the wait and not the timeout.
  EXPECT_LT(waited, 1.0);
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong(RemoteConfigKey::INTERSTITIAL_START_TOTAL_SECTION_NUMBER), 3);
}

TEST_F(FirebaseControllerTest, AGivenUpWaitOnlyTakesLateValuesWhenAllowed) {
  WriteServerValues(R"({"ENEMY_HP_SUBTRACT_MODIFIER": 4})");
  FirebaseController* controller = CreateController();
  // Lets the dependency check pass, so the wait is given up after the configuration has been
  // enabled.
  RunFrames(1);
  // With false, values that arrive after this point are dropped: a second later the key still
  // reads its default 1, not the server's 4.
  controller->RemoteConfig()->CancelWaitingForFetching(false);
  RunFor(1.0);
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong(RemoteConfigKey::ENEMY_HP_SUBTRACT_MODIFIER), 1);

  InstallFreshService();  // a new start of the application
  // The old controller goes before the new one is made, because the static getters answer through
  // a single Instance().
  Platform::World::Instance().DestroyImmediate(controller->GetNode());
  controller = CreateController();
  RunFrames(1);
  // The same steps with true: the late values are activated, and the key reads 4.
  controller->RemoteConfig()->CancelWaitingForFetching(true);
  RunFor(1.0);
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong(RemoteConfigKey::ENEMY_HP_SUBTRACT_MODIFIER), 4);
}

TEST_F(FirebaseControllerTest, WithoutTheWrapperReadsUseTheLocalDefaultsOfTheAskedType) {
  // Static, so it works with no controller in the world; the reads below answer from this table.
  FirebaseController::SetRemoteConfigDefaultValues(Project::RemoteConfigSetting::DEFAULT_KEY_VALUES);
  // Guards the rest of the test: with a controller present, the reads would no longer exercise the
  // local defaults.
  ASSERT_EQ(FirebaseController::Instance(), nullptr);
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong(RemoteConfigKey::PLAYER_DEFAULT_HP), 3);
  EXPECT_EQ(FirebaseController::GetRemoteConfigDouble(RemoteConfigKey::CATCH_CONTROL_SLOW_LV2_TIME_SCALE), 0.15);
  EXPECT_FALSE(FirebaseController::GetRemoteConfigBoolean(RemoteConfigKey::HEADSHOT_TEXT_EFFECT_VISIBLE));
  // The stored type must be the asked one; unknown keys give nothing.
  EXPECT_EQ(FirebaseController::GetRemoteConfigDouble(RemoteConfigKey::PLAYER_DEFAULT_HP), 0.0);
  // An unknown key gives the empty value of the type asked for, 0 or an empty string, and does not
  // throw.
  EXPECT_EQ(FirebaseController::GetRemoteConfigLong("NO_SUCH_KEY"), 0);
  EXPECT_EQ(FirebaseController::GetRemoteConfigString("NO_SUCH_KEY"), "");
  EXPECT_EQ(TimeWhenWaitEnds(0.0f), 0.0);  // no time to wait: over at once
}

// The boot scene's template names the component "FirebaseController".
TEST_F(FirebaseControllerTest, TemplatesCreateTheGamesController) {
  // Has to come first, since Create finds the component by its registered name.
  Project::RegisterGameComponents();
  const auto component = Platform::ComponentRegistry::Create("FirebaseController");
  // The cast gives null both when nothing was created and when the name leads to another class, so
  // one check covers both.
  EXPECT_NE(dynamic_cast<FirebaseController*>(component.get()), nullptr);
}

}  // namespace
