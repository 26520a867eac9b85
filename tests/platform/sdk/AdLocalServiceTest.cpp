// The ad-network simulator keeps an SDK's timing (events on later frames, an initialisation delay,
// load latencies), obeys the switches of its file, and shows its full-screen ads as panels that a
// finger, the bot or a test can close.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "support/AdTestSupport.h"

namespace {

using Platform::AdError;
using Platform::AdLocalService;
using Platform::AdPanelInfo;

// Drives the simulator frame by frame under different switch files and compares what it reports
// with what is expected. Start writes the switches, hooks the callbacks to _events and runs frames
// until initialisation is done. The tests then load, show and close ads, and run further frames so
// that the callbacks can arrive before anything is compared. Tests that compare the whole of
// _events clear it after Start, which leaves "initialized" in it. The last two tests call
// ReadSettings directly and look at the log instead.
class AdLocalServiceTest : public AdTestSupport::AdTest {
 protected:
  // Initialised, with every event written down in the order it came.
  AdLocalService& Start(const std::string& switches) {
    // The switches are on disk before the simulator is set up, and the handlers below are in place
    // before Init, so no event can come before there is something to record it.
    WriteSwitches(switches);
    AdLocalService& sdk = UseSimulator();
    auto& e = sdk.Events();
    e.onInitializationCompleted = [this] { _events.push_back("initialized"); };
    e.onInterstitialAdLoadFailed = [this](const AdError& error) { _events.push_back("loadFailed " + Code(error)); };
    e.onInterstitialAdShowFailed = [this](const AdError& error) { _events.push_back("showFailed " + Code(error)); };
    e.onInterstitialAdOpened = [this] { _events.push_back("opened"); };
    e.onInterstitialAdClosed = [this] { _events.push_back("closed"); };
    e.onRewardedVideoAdClosed = [this] { _events.push_back("rvClosed"); };
    e.onRewardedVideoAdRewarded = [this] { _events.push_back("rvRewarded"); };
    e.onRewardedVideoAdShowFailed = [this](const AdError& error) { _events.push_back("rvShowFailed " + Code(error)); };
    e.onBannerAdLoaded = [this] { _events.push_back("bannerLoaded"); };
    e.onBannerAdLoadFailed = [this](const AdError& error) { _events.push_back("bannerFailed " + Code(error)); };
    sdk.Init("key");
    EXPECT_TRUE(RunUntil([&] { return sdk.IsSdkInitialized(); }));
    return sdk;
  }
  static std::string Code(const AdError& error) {
    switch (error.code) {
      case AdError::Code::NoFill: return "noFill";
      case AdError::Code::LoadFailed: return "loadFailed";
      case AdError::Code::ShowFailed: return "showFailed";
      case AdError::Code::NotReady: return "notReady";
    }
    // Reached only by a code that is none of the four above; the "?" then shows up in the compared
    // events.
    return "?";
  }
  std::vector<std::string> _events;
};

TEST_F(AdLocalServiceTest, InitialisationCompletesAfterItsDelayAndHoldsBackLoadsUntilThen) {
  WriteSwitches(R"({"initializeDelay": 0.5, "loadLatency": 0.1})");
  AdLocalService& sdk = UseSimulator();
  std::optional<double> initializedAt;
  sdk.Events().onInitializationCompleted = [&] { initializedAt = Platform::Time::UnscaledTimeSinceStart(); };
  const double start = Platform::Time::UnscaledTimeSinceStart();
  sdk.Init("key");
  sdk.LoadInterstitial();
  EXPECT_FALSE(initializedAt);  // never inside the call
  RunFor(0.45);
  EXPECT_FALSE(initializedAt);
  EXPECT_FALSE(sdk.IsInterstitialReady());
  RunFor(0.1);
  ASSERT_TRUE(initializedAt);
  // The callback can only come on a frame, so it may be late by up to one frame of 1/60 s; the
  // 1e-6 allows for rounding.
  EXPECT_NEAR(*initializedAt - start, 0.5, 1.0 / 60.0 + 1e-6);
  EXPECT_FALSE(sdk.IsInterstitialReady());  // the load starts only now
  RunFor(0.15);
  EXPECT_TRUE(sdk.IsInterstitialReady());
  EXPECT_TRUE(sdk.IsRewardedVideoAvailable());  // a rewarded video loads by itself
}

TEST_F(AdLocalServiceTest, EachSwitchGivesItsOutcome) {
  struct Case {
    const char* switches;
    bool interstitialReady;
    bool rewardedAvailable;
    std::vector<std::string> events;  // after loading both kinds and showing both
  };
  // No fill and a load failure differ only in the code they report: both leave nothing ready, so
  // both shows end in notReady. A show failure lets the loads succeed and fails afterwards.
  // Rewarded loads leave no entry of their own, because Start hooks no handler for them.
  const Case cases[] = {
      {R"({})", true, true, {"bannerLoaded", "opened", "closed", "rvClosed"}},
      {R"({"noFill": true})",
       false,
       false,
       {"loadFailed noFill", "bannerFailed noFill", "showFailed notReady", "rvShowFailed notReady"}},
      {R"({"loadFailure": true})",
       false,
       false,
       {"loadFailed loadFailed", "bannerFailed loadFailed", "showFailed notReady", "rvShowFailed notReady"}},
      {R"({"showFailure": true})", true, true, {"bannerLoaded", "showFailed showFailed", "rvShowFailed showFailed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches);
    _events.clear();
    AdLocalService& sdk = Start(c.switches);
    // Drops the "initialized" that Start has just recorded, so the comparison begins with the
    // loads.
    _events.clear();
    sdk.LoadInterstitial();
    sdk.LoadBanner(Platform::AdBannerSize::Banner, Platform::AdBannerPosition::Bottom);
    RunFor(0.5);
    EXPECT_EQ(sdk.IsInterstitialReady(), c.interstitialReady);
    EXPECT_EQ(sdk.IsRewardedVideoAvailable(), c.rewardedAvailable);
    sdk.ShowInterstitial();
    // The outcome of a show arrives on a later frame, so one is run before the panel is closed;
    // this keeps "opened" ahead of "closed".
    RunFrames(1);
    // The result is not checked, because in the cases where the show fails there is no panel to
    // close.
    sdk.CloseShownPanel();
    RunFrames(1);
    sdk.ShowRewardedVideo();
    RunFrames(1);
    sdk.CloseShownPanel();  // before the count-down ends: no reward
    // Leaves time for a late reward to turn up, so the exact comparison below also shows that none
    // came.
    RunFor(0.5);
    EXPECT_EQ(_events, c.events);
    EXPECT_EQ(sdk.ShownPanel().kind, AdPanelInfo::Kind::None);
  }
}

TEST_F(AdLocalServiceTest, TheRewardComesBeforeOrAfterTheCloseOrNotAtAll) {
  struct Case {
    const char* switches;
    std::vector<std::string> events;
  };
  // All three cases run the count-down to its end and close the panel the same way, so the
  // switches alone decide whether the reward comes before the close, after it or not at all.
  const Case cases[] = {
      {R"({"rewardedSeconds": 1})", {"rvRewarded", "rvClosed"}},
      {R"({"rewardedSeconds": 1, "rewardAfterClose": true})", {"rvClosed", "rvRewarded"}},
      {R"({"rewardedSeconds": 1, "closeBeforeReward": true})", {"rvClosed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches);
    AdLocalService& sdk = Start(c.switches);
    // No load is requested here: the rewarded video fetches itself, and this gives it the time.
    RunFor(0.5);
    ASSERT_TRUE(sdk.IsRewardedVideoAvailable());
    _events.clear();
    sdk.ShowRewardedVideo();
    EXPECT_EQ(sdk.ShownPanel().kind, AdPanelInfo::Kind::RewardedVideo);
    RunFor(1.1);  // the count-down has run out
    // After 1.1 s of a 1 s count-down the value is exactly zero, not -0.1: it stops there.
    EXPECT_EQ(sdk.ShownPanel().secondsLeft, 0.0f);
    EXPECT_TRUE(sdk.CloseShownPanel());
    EXPECT_FALSE(sdk.CloseShownPanel());  // nothing up any more
    RunFor(0.5);
    EXPECT_EQ(_events, c.events);
    EXPECT_TRUE(sdk.IsRewardedVideoAvailable());  // the next one loaded as this one went
  }
}

TEST_F(AdLocalServiceTest, AFingerClosesTheInterstitialOnceItsCloseButtonIsUp) {
  Platform::Input::SetScreenSize(540, 960);
  // This test closes the ad through input rather than CloseShownPanel, so it needs an event system
  // to carry the fed pointer events to the button.
  Platform::Node::Create("EventSystem")->AddComponent<Platform::UI::EventSystem>();
  AdLocalService& sdk = Start(R"({"interstitialSeconds": 1})");
  sdk.LoadInterstitial();
  RunFor(0.5);
  sdk.ShowInterstitial();
  RunFrames(1);
  AdPanelInfo panel = sdk.ShownPanel();
  EXPECT_EQ(panel.kind, AdPanelInfo::Kind::Interstitial);
  EXPECT_FALSE(panel.closeButtonShown);  // still counting down
  RunFor(1.0);
  // ShownPanel was copied into panel, so it has to be read again to see the button that has
  // appeared since.
  panel = sdk.ShownPanel();
  ASSERT_TRUE(panel.closeButtonShown);
  // The button sits in the top right corner of the screen, where the bot will tap it.
  EXPECT_GT(panel.closeButtonScreenPoint.x, 540.0f * 0.75f);
  // Screen y grows upwards: on this 540 by 960 screen the point must lie right of 405 and above
  // 816.
  EXPECT_GT(panel.closeButtonScreenPoint.y, 960.0f * 0.85f);
  Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Down, panel.closeButtonScreenPoint);
  // A frame between press and release lets the press be handled on its own, as with a real tap;
  // the three frames after the release leave room for the click, the close and its callback.
  RunFrames(1);
  Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Up, panel.closeButtonScreenPoint);
  RunFrames(3);
  EXPECT_EQ(sdk.ShownPanel().kind, AdPanelInfo::Kind::None);
  EXPECT_EQ(_events.back(), "closed");
  // Input is shared by the whole process, so it is reset to keep this test's pointer out of the
  // next one.
  Platform::Input::Reset();
}

TEST_F(AdLocalServiceTest, TheBannerIsAStripThatShowsAsItLoadsAndHidesOnRequest) {
  AdLocalService& sdk = Start(R"({})");
  sdk.LoadBanner(Platform::AdBannerSize::Banner, Platform::AdBannerPosition::Top);
  sdk.DisplayBanner();  // before the load: nothing to display yet
  EXPECT_FALSE(sdk.IsBannerShown());
  RunFor(0.5);
  EXPECT_TRUE(sdk.IsBannerShown());
  EXPECT_EQ(sdk.BannerPosition(), Platform::AdBannerPosition::Top);
  sdk.HideBanner();
  EXPECT_FALSE(sdk.IsBannerShown());
  // Hiding does not unload the banner: it comes back within this call, with no new load and no
  // frame run.
  sdk.DisplayBanner();
  EXPECT_TRUE(sdk.IsBannerShown());
}

TEST_F(AdLocalServiceTest, AMissingSwitchFileMeansTheDefaultsQuietly) {
  // remove_all does not mind whether the file exists, so this works whatever the fixture has put
  // there.
  std::filesystem::remove_all(_dir.File(std::string(AdLocalService::SETTINGS_FILE_NAME)));
  Platform::Log::Capture log;
  const AdLocalService::Settings read = AdLocalService::ReadSettings();
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 0u);
  EXPECT_EQ(read.noFill, AdLocalService::Settings{}.noFill);
}

TEST_F(AdLocalServiceTest, ADamagedSwitchFileMeansTheDefaultsWithOneWarning) {
  const AdLocalService::Settings defaults;
  struct Case {
    std::optional<std::string> file;  // "/" stands for a folder in the file's place
    const char* warning;              // a fragment of the one warning
  };
  // "[1e400]" and "[1, 2]" are both arrays but fail at different stages: the first does not parse,
  // as its number overflows a double, while the second parses and is then refused for not being an
  // object.
  const Case cases[] = {
      {"/", "default ad simulator switches"},
      {"{\"noFill\": tr", "is not valid JSON"},
      {"[1e400]", "is not valid JSON"},
      // A misspelt switch is named, with the one it resembles; it changes nothing.
      {R"({"nofill": true})", "\"nofill\" is not an ad simulator switch (did you mean \"noFill\"?)"},
      {R"({"initialiseDelay": 5})", "\"initialiseDelay\" is not an ad simulator switch"},
      {"[1, 2]", "not a JSON object"},
      {R"({"noFill": "yes", "showFailure": true})", "\"noFill\""},
      {R"({"initializeDelay": -1, "showFailure": true})", "\"initializeDelay\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.value_or("(no file)"));
    const std::string path = _dir.File(std::string(AdLocalService::SETTINGS_FILE_NAME));
    // The first case leaves a folder at this path, which would stop the next case from writing its
    // file; remove_all clears either kind.
    std::filesystem::remove_all(path);
    // An empty optional compares unequal to "/" and also skips the next branch, which would leave
    // no file at all.
    if (c.file == "/")
      std::filesystem::create_directory(path);
    else if (c.file)
      WriteSwitches(*c.file);
    // A new capture for each case, started after the file is in place, makes the count of one
    // apply to this read alone.
    Platform::Log::Capture log;
    const AdLocalService::Settings read = AdLocalService::ReadSettings();
    EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, c.warning));
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, AdLocalService::SETTINGS_FILE_NAME));
    // Holds for every case, including those that name these two switches: "yes" is not taken as
    // true, and a delay of -1 is not kept.
    EXPECT_EQ(read.noFill, defaults.noFill);
    EXPECT_EQ(read.initializeDelay, defaults.initializeDelay);
  }
  // A refused field costs only itself: the good ones beside it still apply.
  WriteSwitches(R"({"initializeDelay": -1, "showFailure": true})");
  EXPECT_TRUE(AdLocalService::ReadSettings().showFailure);
}

}  // namespace
