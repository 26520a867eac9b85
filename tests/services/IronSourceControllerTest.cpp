// The mediation controller turns the SDK's events into exactly one answer per request, whatever
// order, number or lateness the events come in.
#include <string>
#include <vector>

#include "platform/device/Log.h"
#include "support/AdTestSupport.h"

namespace {

using AdTestSupport::IronSourceController;
using AdTestSupport::ScriptedAdService;
using Platform::AdEvents;

// Tests that go through Ready drive the SDK by hand with _sdk->Raise, so the order, number and
// timing of events are the test's own choice. _sdk stays null until Ready has run; the one test
// that skips Ready keeps its own reference to the scripted SDK.
class IronSourceControllerTest : public AdTestSupport::AdTest {
 protected:
  // An initialised controller on the scripted SDK.
  IronSourceController* Ready() {
    _sdk = &UseScripted();
    IronSourceController* controller = CreateController();
    // Ready never calls Initialize itself. The controller has to do that during this frame, so the
    // frame must come before the completion event is raised.
    RunFrames(1);
    _sdk->Raise(&AdEvents::onInitializationCompleted);
    EXPECT_TRUE(controller->IsInitialized());
    return controller;
  }
  // Both callbacks write to one list, so comparing the whole list checks the kind, the number and
  // the order of the answers together. It only appends: a test that makes a second, separate
  // request clears _answers first.
  void RequestVideo(IronSourceController* controller) {
    controller->ShowRewardedVideo([this] { _answers.push_back("cancelled"); },
                                  [this] { _answers.push_back("rewarded"); });
  }
  ScriptedAdService* _sdk = nullptr;
  std::vector<std::string> _answers;
};

TEST_F(IronSourceControllerTest, InitialisesOnceInTheSdksOrderAndCountsAsDoneWhenTheCallReturns) {
  ScriptedAdService& sdk = UseScripted();
  IronSourceController* controller = CreateController(false);
  RunFrames(1);
  EXPECT_TRUE(sdk.calls.empty());                       // not on start when the scene says so
  // This pause comes before Initialize. If it were passed on, it would stand first in the call
  // list and break the exact comparison below, and the count at the end would be 2 instead of 1.
  _engine->GetWorld().BroadcastApplicationPause(true);  // the SDK hears of pauses only once it is up
  controller->Initialize();
  // The second call must add nothing: the expected list holds a single init and a single load of
  // each kind.
  controller->Initialize();
  const std::vector<std::string> order = {"shouldTrackNetworkState", "init", "setMetaData Facebook_IS_CacheFlag=ALL",
                                          "loadInterstitial", "loadBanner"};
  EXPECT_EQ(sdk.calls, order);
  // The network's own report is not waited for.
  EXPECT_TRUE(controller->IsInitialized());
  // The late report must not undo the initialised state, and the Initialize after it must not
  // start the SDK again.
  sdk.Raise(&AdEvents::onInitializationCompleted);
  EXPECT_TRUE(controller->IsInitialized());
  controller->Initialize();
  EXPECT_EQ(sdk.Count("init"), 1u);
  EXPECT_EQ(IronSourceController::Instance(), controller);
  _engine->GetWorld().BroadcastApplicationPause(true);
  EXPECT_EQ(sdk.Count("onApplicationPause"), 1u);
}

TEST_F(IronSourceControllerTest, AnInterstitialIsAnsweredOnceWhenItClosesOrFails) {
  IronSourceController* controller = Ready();
  struct Case {
    const char* name;
    std::function<void()> raise;
  };
  const Case cases[] = {
      {"closed", [&] { _sdk->Raise(&AdEvents::onInterstitialAdClosed); }},
      {"show failed", [&] { _sdk->Raise(&AdEvents::onInterstitialAdShowFailed, Platform::AdError{}); }},
      {"load failed", [&] { _sdk->Raise(&AdEvents::onInterstitialAdLoadFailed, Platform::AdError{}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int answers = 0;
    // The callback refers to this iteration's counter, so the request has to be answered before
    // the iteration ends. A request left open would be answered by the next ShowInterstitial,
    // after its counter is gone.
    controller->ShowInterstitial([&] { ++answers; });
    _sdk->Raise(&AdEvents::onInterstitialAdOpened);
    _sdk->Raise(&AdEvents::onInterstitialAdShowSucceeded);
    EXPECT_EQ(answers, 0);
    c.raise();
    EXPECT_EQ(answers, 1);
    c.raise();  // the same event again
    // A close after a failure must not count as a second answer. In the "closed" case this is the
    // third close in a row, still with one answer.
    _sdk->Raise(&AdEvents::onInterstitialAdClosed);
    EXPECT_EQ(answers, 1);
  }
  // Initialisation and the closes in the loop have already loaded interstitials, so only the
  // difference is checked. No request is waiting here, which shows that the next load does not
  // depend on one.
  const size_t loads = _sdk->Count("loadInterstitial");
  _sdk->Raise(&AdEvents::onInterstitialAdClosed);
  EXPECT_EQ(_sdk->Count("loadInterstitial"), loads + 1);  // each close loads the next one

  int answers = 0;
  _sdk->interstitialReady = false;
  controller->ShowInterstitial([&] { ++answers; });
  EXPECT_EQ(answers, 1);  // none ready: at once, nothing shown
}

TEST_F(IronSourceControllerTest, ARewardedVideoPaysWhenRewardedAndClosedInEitherOrder) {
  IronSourceController* controller = Ready();
  RequestVideo(controller);
  _sdk->Raise(&AdEvents::onRewardedVideoAdRewarded);
  EXPECT_TRUE(_answers.empty());  // still on the screen
  _sdk->Raise(&AdEvents::onRewardedVideoAdClosed);
  EXPECT_EQ(_answers, std::vector<std::string>{"rewarded"});

  _answers.clear();
  RequestVideo(controller);
  _sdk->Raise(&AdEvents::onRewardedVideoAdClosed);
  // Half the grace has passed since the close, so the request is still open and neither answer may
  // have been given.
  RunFor(IronSourceController::REWARD_AFTER_CLOSE_GRACE * 0.5);
  EXPECT_TRUE(_answers.empty());
  _sdk->Raise(&AdEvents::onRewardedVideoAdRewarded);
  EXPECT_EQ(_answers, std::vector<std::string>{"rewarded"});
  // This brings the time since the close to one and a half times the grace. A cancellation timer
  // left running by the late reward would have fired by now.
  RunFor(IronSourceController::REWARD_AFTER_CLOSE_GRACE);
  EXPECT_EQ(_answers, std::vector<std::string>{"rewarded"});  // no cancellation on top
}

TEST_F(IronSourceControllerTest, AVideoClosedWithoutItsRewardReportsCancellation) {
  IronSourceController* controller = Ready();
  RequestVideo(controller);
  _sdk->Raise(&AdEvents::onRewardedVideoAdClosed);
  RunFor(IronSourceController::REWARD_AFTER_CLOSE_GRACE - 0.1);
  EXPECT_TRUE(_answers.empty());  // a late reward may still come
  // The two waits bracket the deadline: the first stops 0.1 before the end of the grace, the
  // second ends 0.1 after it.
  RunFor(0.2);
  EXPECT_EQ(_answers, std::vector<std::string>{"cancelled"});
  // The reward that comes after the cancellation pays nothing.
  _sdk->Raise(&AdEvents::onRewardedVideoAdRewarded);
  // Reward and close together are the full sequence that pays for an open request. Here no request
  // is open, and the wait that follows covers another whole grace in case this close started a new
  // one.
  _sdk->Raise(&AdEvents::onRewardedVideoAdClosed);
  RunFor(IronSourceController::REWARD_AFTER_CLOSE_GRACE + 0.1);
  EXPECT_EQ(_answers, std::vector<std::string>{"cancelled"});
}

TEST_F(IronSourceControllerTest, EventsTwiceOrAfterTheAnswerChangeNothing) {
  IronSourceController* controller = Ready();
  RequestVideo(controller);
  _sdk->Raise(&AdEvents::onRewardedVideoAdRewarded);
  _sdk->Raise(&AdEvents::onRewardedVideoAdClosed);
  _sdk->Raise(&AdEvents::onRewardedVideoAdRewarded);
  _sdk->Raise(&AdEvents::onRewardedVideoAdClosed);
  // A failed show cancels an open request, as the second half of this test relies on, so here it
  // would add "cancelled" if the paid request were still held.
  _sdk->Raise(&AdEvents::onRewardedVideoAdShowFailed, Platform::AdError{});
  RunFor(IronSourceController::REWARD_AFTER_CLOSE_GRACE + 0.1);
  EXPECT_EQ(_answers, std::vector<std::string>{"rewarded"});

  _answers.clear();
  RequestVideo(controller);
  // A failed show is answered without the grace: no time runs between this event and the check at
  // the end. The reward and close after it would pay if the request had stayed open.
  _sdk->Raise(&AdEvents::onRewardedVideoAdShowFailed, Platform::AdError{});
  _sdk->Raise(&AdEvents::onRewardedVideoAdShowFailed, Platform::AdError{});
  _sdk->Raise(&AdEvents::onRewardedVideoAdRewarded);
  _sdk->Raise(&AdEvents::onRewardedVideoAdClosed);
  EXPECT_EQ(_answers, std::vector<std::string>{"cancelled"});
}

TEST_F(IronSourceControllerTest, ANewRequestAnswersTheOneStillWaiting) {
  IronSourceController* controller = Ready();
  RequestVideo(controller);
  RequestVideo(controller);
  // One entry means that the first request was cancelled and the second is still waiting. The
  // single reward and close that follow then belong to the second.
  EXPECT_EQ(_answers, std::vector<std::string>{"cancelled"});
  _sdk->Raise(&AdEvents::onRewardedVideoAdRewarded);
  _sdk->Raise(&AdEvents::onRewardedVideoAdClosed);
  EXPECT_EQ(_answers, (std::vector<std::string>{"cancelled", "rewarded"}));

  int first = 0, second = 0;
  controller->ShowInterstitial([&] { ++first; });
  controller->ShowInterstitial([&] { ++second; });
  // ShowInterstitial is given one callback for every outcome, so being replaced counts as an
  // ordinary finish for the first request.
  EXPECT_EQ(first, 1);
  _sdk->Raise(&AdEvents::onInterstitialAdClosed);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(IronSourceControllerTest, WithoutAVideoTheRequestIsCancelledAtOnce) {
  IronSourceController* controller = Ready();
  _sdk->rewardedAvailable = false;
  RequestVideo(controller);
  EXPECT_EQ(_answers, std::vector<std::string>{"cancelled"});
  // The request is turned down before it reaches the SDK, so no event would ever come to answer
  // it; the controller has to cancel it itself.
  EXPECT_EQ(_sdk->Count("showRewardedVideo"), 0u);
}

TEST_F(IronSourceControllerTest, AnEventAfterTheControllerWentIsIgnored) {
  IronSourceController* controller = Ready();
  RequestVideo(controller);
  // The node goes at once, so the events below find no controller. The controller pointer must not
  // be used after this line.
  Platform::DestroyImmediate(controller->GetNode());
  _sdk->Raise(&AdEvents::onRewardedVideoAdRewarded);
  _sdk->Raise(&AdEvents::onRewardedVideoAdClosed);
  _sdk->Raise(&AdEvents::onInterstitialAdClosed);
  RunFrames(2);
  // Not even a cancellation is expected: a request still open when its controller goes is dropped
  // without an answer.
  EXPECT_TRUE(_answers.empty());
  EXPECT_EQ(IronSourceController::Instance(), nullptr);
}

}  // namespace
