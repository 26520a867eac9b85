// The scene's ad entry points in the booted game on the local ad network: the 20-second spacing that
// every kind of ad restarts, a video closed early, and ads without the network. The policy's own
// rules on a clock of the test's are in AdPolicyTest.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "data/remote/FirebaseController.h"
#include "platform/core/World.h"
#include "platform/sdk/AnalyticsLocalService.h"
#include "services/IronSourceController.h"
#include "support/IngameFlowFixture.h"

namespace {

using Project::IngameScene;
using Kind = Platform::AdPanelInfo::Kind;
using Type = IngameScene::InterstitialType;

// Plays interstitials and rewarded videos in a booted scene and checks when the next interstitial
// may come. The tests steer the policy through the retry and section counts in the common data and
// through the static _lastAdOpenedTime, which is compared with AdClock(). Interstitial() drives
// one request to its end, and CountEvents() reads the analytics file to see what was logged. Time
// moves only when a test runs frames or seconds, so the order of waits and requests decides each
// result. The last test needs no scene and checks the section arithmetic alone.
class IngameSceneAdsTest : public TestSupport::IngameFlowFixture {
 protected:
  // Reads the whole file again on each call, so the result is a running total for the test, not
  // the number since the last call. A file that cannot be opened counts as zero.
  size_t CountEvents(const std::string& name) {
    size_t n = 0;
    std::ifstream in(_dataDir.Dir() / std::string(Platform::AnalyticsLocalService::EVENTS_FILE_NAME));
    for (std::string line; std::getline(in, line);) {
      // With exceptions turned off, a malformed line comes back as discarded and is skipped. That
      // check has to come before value(), which throws on anything but an object.
      const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      n += !j.is_discarded() && j.value("event", "") == name ? 1 : 0;
    }
    return n;
  }
  // Asks for an interstitial; true when one came up (it is then watched to its end). The
  // continuation must have run exactly once either way.
  bool Interstitial(IngameScene* scene, Type type) {
    int finished = 0;
    scene->OpenInterstitial(type, [&] { ++finished; });
    // Looked at before any frame runs, so an allowed interstitial has to be up by the time
    // OpenInterstitial returns.
    const bool shown = ShownAd() == Kind::Interstitial;
    if (shown) {
      EXPECT_EQ(finished, 0) << "the flow waits for the ad";
      WatchAdToItsEnd();
    }
    EXPECT_EQ(finished, 1);
    return shown;
  }
};

TEST_F(IngameSceneAdsTest, AdsAreNeverCloserThanTwentySecondsWhateverKindCameLast) {
  IngameScene* scene = BootTo(1, 1);
  ASSERT_NE(scene, nullptr);
  Data().TotalSectionNumber = 5;
  ASSERT_TRUE(Interstitial(scene, Type::NextSection));
  EXPECT_EQ(CountEvents("interstitial_ad"), 1u);
  EXPECT_NEAR(scene->Ads().SecondsSinceLastAd(), 0.0f, 0.5f) << "spaced from the close";
  RunSeconds(19.0f);
  EXPECT_FALSE(Interstitial(scene, Type::NextSection));
  RunSeconds(1.5f);
  ASSERT_TRUE(Interstitial(scene, Type::NextSection));

  // A rewarded video watched to its end pays and restarts the spacing too.
  RunSeconds(21.0f);
  int rewarded = 0, cancelled = 0;
  scene->OpenRewardedAd(
      Project::FirebaseController::REWARD_TYPE_COIN, [&] { ++rewarded; }, [&] { ++cancelled; });
  RunFrames(2);
  ASSERT_EQ(ShownAd(), Kind::RewardedVideo);
  WatchAdToItsEnd();
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(CountEvents("reward_ad"), 1u);
  RunSeconds(19.0f);
  EXPECT_FALSE(Interstitial(scene, Type::NextSection));
  EXPECT_EQ(CountEvents("interstitial_ad"), 2u);
}

TEST_F(IngameSceneAdsTest, AVideoClosedEarlyCancelsAndStillRestartsTheSpacing) {
  // Five seconds of video leave it still playing when the test closes it a few frames in.
  IngameScene* scene = BootTo(1, 1, R"({"initializeDelay": 0.05, "loadLatency": 0.05, "rewardedSeconds": 5})");
  ASSERT_NE(scene, nullptr);
  int rewarded = 0, cancelled = 0;
  scene->OpenRewardedAd(
      Project::FirebaseController::REWARD_TYPE_SKIN, [&] { ++rewarded; }, [&] { ++cancelled; });
  RunFrames(2);
  ASSERT_EQ(ShownAd(), Kind::RewardedVideo);
  Platform::AdService::Instance().CloseShownPanel();
  // A reward may still arrive within the grace after the close, so the outcome is read half a
  // second after that has run out.
  RunSeconds(
      static_cast<float>(Vorn::Extensions::IronSourceWrapper_7_1::IronSourceController::REWARD_AFTER_CLOSE_GRACE) +
      0.5f);
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(CountEvents("reward_ad"), 0u);
  EXPECT_FALSE(scene->IsInterstitialAllowed(Type::Retry));
}

TEST_F(IngameSceneAdsTest, WithoutTheAdNetworkARewardIsGrantedAtOnceAndCountsForTheSpacing) {
  IngameScene* scene = BootTo(1, 1);
  ASSERT_NE(scene, nullptr);
  Platform::DestroyImmediate(Vorn::Extensions::IronSourceWrapper_7_1::IronSourceController::Instance()->GetNode());
  ASSERT_FALSE(Project::AdWrapper::Instance().IsInitialized());
  RunSeconds(25.0f);
  int rewarded = 0, cancelled = 0;
  scene->OpenRewardedAd(
      Project::FirebaseController::REWARD_TYPE_BONUS_COIN, [&] { ++rewarded; }, [&] { ++cancelled; });
  EXPECT_EQ(rewarded, 1) << "granted within the call";
  EXPECT_EQ(cancelled, 0);
  EXPECT_FLOAT_EQ(scene->Ads().SecondsSinceLastAd(), 0.0f);
  RunSeconds(1.0f);
  EXPECT_EQ(CountEvents("reward_ad"), 0u);
  EXPECT_FALSE(scene->IsInterstitialAllowed(Type::Retry)) << "the granted reward restarted the spacing";
  // And an interstitial without the network goes on at once, logging nothing.
  Data().TotalSectionNumber = 5;
  RunSeconds(21.0f);
  EXPECT_FALSE(Interstitial(scene, Type::NextSection));
  EXPECT_EQ(CountEvents("interstitial_ad"), 0u);
  EXPECT_GT(scene->Ads().SecondsSinceLastAd(), 20.0f) << "no ad came, so none restarted the spacing";
}

}  // namespace
