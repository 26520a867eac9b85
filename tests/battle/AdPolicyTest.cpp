// The ad policy on a clock of the test's: the retry and section counters, the 20-second spacing that
// outlives a scene, and what happens without the ad network (no controller in this process).
#include "battle/AdPolicy.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/CommonData.h"
#include "data/remote/FirebaseController.h"
#include "data/remote/RemoteConfigSetting.h"
#include "platform/device/Log.h"
#include "services/AdWrapper.h"
#include "support/TableAssets.h"

namespace {

using Project::AdPolicy;
using Project::AdSpacing;
using Type = Project::InterstitialType;

class AdPolicyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataTest::UseShippedAssets();
    // The shipped remote defaults, as the game hands them over at start-up (no server here).
    Project::FirebaseController::SetRemoteConfigDefaultValues(Project::RemoteConfigSetting::DEFAULT_KEY_VALUES,
                                                              Project::RemoteConfigSetting::VALUE_RANGES);
    _data = std::make_unique<Project::CommonData>();
  }
  AdPolicy MakePolicy(AdSpacing* spacing) {
    return AdPolicy([this] { return _data.get(); }, nullptr, [this] { return _now; }, spacing);
  }

  std::unique_ptr<Project::CommonData> _data;
  float _now = 100.0f;
};

TEST_F(AdPolicyTest, InterstitialsFollowTheRetryHistoryTheSectionCountAndTheSpacing) {
  struct Case {
    const char* name;
    Type type;
    int retryCount, totalSections;
    float lastAdSecondsAgo;  // negative: no ad yet in this run
    bool allowed;
  };
  const Case cases[] = {
      {"first retry", Type::Retry, 0, 1, -1, true},
      {"second retry", Type::Retry, 1, 1, -1, false},
      {"third retry", Type::Retry, 2, 1, -1, true},
      {"below the start count", Type::NextSection, 0, 2, -1, false},
      {"at the start count", Type::NextSection, 0, 3, -1, true},
      {"past the start count", Type::NextSection, 0, 7, -1, true},
      {"ad 19.9 s ago", Type::NextSection, 0, 7, 19.9f, false},
      {"ad 20.1 s ago", Type::NextSection, 0, 7, 20.1f, true},
      {"first retry, ad 5 s ago", Type::Retry, 0, 1, 5.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdSpacing spacing;
    if (c.lastAdSecondsAgo >= 0) spacing.Restart(_now - c.lastAdSecondsAgo);
    const AdPolicy policy = MakePolicy(&spacing);
    _data->RetryInterstitialCandidateCount = c.retryCount;
    _data->TotalSectionNumber = c.totalSections;
    EXPECT_EQ(policy.IsInterstitialAllowed(c.type, false), c.allowed);
  }
  // Without play data there is nothing to count on: no interstitial.
  AdSpacing spacing;
  const AdPolicy orphan(
      nullptr, nullptr, [this] { return _now; }, &spacing);
  EXPECT_FALSE(orphan.IsInterstitialAllowed(Type::Retry, false));
}

TEST_F(AdPolicyTest, WithoutTheNetworkARewardIsGrantedAtOnceAndTheSpacingHoldsAcrossScenes) {
  ASSERT_FALSE(Project::AdWrapper::Instance().IsInitialized());
  AdSpacing spacing;
  AdPolicy policy = MakePolicy(&spacing);
  int rewarded = 0, cancelled = 0, finished = 0;
  policy.OpenRewardedAd(
      Project::FirebaseController::REWARD_TYPE_COIN, [&] { ++rewarded; }, [&] { ++cancelled; });
  EXPECT_EQ(rewarded, 1) << "granted within the call";
  EXPECT_EQ(cancelled, 0);
  EXPECT_FLOAT_EQ(policy.SecondsSinceLastAd(), 0.0f) << "the granted reward restarted the spacing";

  // A reloaded scene has a new policy over the same spacing: the 20 seconds still hold.
  _data->RetryInterstitialCandidateCount = 0;
  _now += 19.5f;
  const AdPolicy afterReload = MakePolicy(&spacing);
  EXPECT_FALSE(afterReload.IsInterstitialAllowed(Type::Retry, false));
  _now += 1.0f;
  EXPECT_TRUE(afterReload.IsInterstitialAllowed(Type::Retry, false));

  // An allowed interstitial without the network goes on at once and restarts nothing.
  policy.OpenInterstitial(Type::Retry, false, [&] { ++finished; });
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(policy.SecondsSinceLastAd(), 20.5f);
}

TEST(AdPolicySectionTurnTest, AnIntervalBelowOneCountsAsOneAndIsReportedOnce) {
  Platform::Log::Capture log;
  struct Case {
    int64_t total, start, interval;
    bool turn;
  };
  for (const Case c : {Case{5, 3, 0, true}, Case{2, 3, 0, false}, Case{4, 3, -3, true}, Case{3, 3, 1, true},
                       Case{4, 3, 2, false}, Case{5, 3, 2, true}}) {
    SCOPED_TRACE(testing::Message() << c.total << " " << c.start << " " << c.interval);
    EXPECT_EQ(AdPolicy::IsSectionInterstitialTurn(c.total, c.start, c.interval), c.turn);
  }
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "INTERSTITIAL_TOTAL_SECTION_NUMBER_INTERVAL"));
}

}  // namespace
