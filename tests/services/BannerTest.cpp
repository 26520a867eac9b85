// The banner follows what the game asked for last, whether it asked before or after the load.
#include <string>

#include "support/AdTestSupport.h"

namespace {

using AdTestSupport::Banner;
using Platform::AdEvents;

// Checks that a banner keeps the requested visibility apart from its load state. Requests made
// before the load are remembered and applied when it completes, and later ones take effect at
// once. The first test drives the simulator, which really loads; the others raise events by hand
// on a scripted service and inspect its recorded calls.
class BannerTest : public AdTestSupport::AdTest {};

TEST_F(BannerTest, TheLastRequestBeforeTheLoadDecidesWhetherTheLoadedBannerShows) {
  struct Case {
    const char* name;
    bool show;  // the request before the load
  };
  for (const Case c : {Case{"hidden before the load", false}, Case{"shown before the load", true}}) {
    SCOPED_TRACE(c.name);
    auto& sdk = UseSimulator();
    Banner* banner = Platform::Node::Create("Banner")->AddComponent<Banner>();
    sdk.Init("key");
    banner->Initialize();
    banner->ShowBanner();
    // Both cases ask to show first, so the hidden case proves that a later hide overrides an
    // earlier show.
    if (!c.show) banner->HideBanner();
    ASSERT_TRUE(RunUntil([&] { return banner->Status().isLoaded; }));
    RunFrames(1);
    EXPECT_EQ(sdk.IsBannerShown(), c.show);
    EXPECT_EQ(banner->Status().isVisible, c.show);
    banner->ShowBanner();
    EXPECT_TRUE(sdk.IsBannerShown());
    banner->HideBanner();
    EXPECT_FALSE(sdk.IsBannerShown());
  }
}

TEST_F(BannerTest, AFailedLoadIsNotRetriedAndRequestsOnlyRememberVisibility) {
  auto& sdk = UseScripted();
  Banner* banner = Platform::Node::Create("Banner")->AddComponent<Banner>();
  banner->Initialize();
  sdk.Raise(&AdEvents::onBannerAdLoadFailed, Platform::AdError{});
  banner->ShowBanner();
  EXPECT_TRUE(banner->Status().isFailed);
  EXPECT_TRUE(banner->Status().isVisible);
  // The count of one is the load made by Initialize; neither the failure nor the show request adds
  // another.
  EXPECT_EQ(sdk.Count("loadBanner"), 1u);
  EXPECT_EQ(sdk.Count("displayBanner"), 0u);
}

TEST_F(BannerTest, ADisabledBannerDoesNothing) {
  auto& sdk = UseScripted();
  Banner* banner = Platform::Node::Create("Banner")->AddComponent<Banner>();
  // Disabled before Initialize, so not even the load request may reach the SDK.
  banner->SetBannerEnabled(false);
  banner->Initialize();
  banner->ShowBanner();
  sdk.Raise(&AdEvents::onBannerAdLoaded);
  EXPECT_TRUE(sdk.calls.empty());
  EXPECT_FALSE(banner->Status().isVisible);
  EXPECT_FALSE(banner->Status().isLoaded);
}

}  // namespace
