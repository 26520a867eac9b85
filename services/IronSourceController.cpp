/*
 * Drives the ad SDK from one component and turns its events into callbacks. Initialize registers
 * the handlers, and a show request stores its callbacks in a status struct before it calls the
 * SDK. The event handlers set flags in that struct and call a Deliver method, which decides
 * whether the flags amount to an answer. A rewarded video needs both its reward and its close
 * event, in either order, and Update is the timer for a reward that stays away. Callbacks leave
 * their slot before they run, so one may start the next request.
 */
#include "services/IronSourceController.h"

#include <utility>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "services/Banner.h"

namespace Vorn::Extensions::IronSourceWrapper_7_1 {
namespace {

// The one slot that Instance, Awake and OnDestroy share. As a function-local static it is built on
// first use, whatever the order of static initialisation.
Platform::Ref<IronSourceController>& CachedInstance() {
  static Platform::Ref<IronSourceController> instance;
  return instance;
}

IronSourceController* FindIn(const Platform::Scene* scene) {
  if (!scene) return nullptr;
  for (size_t i = 0; i < scene->RootCount(); ++i)
    if (auto* found = scene->GetRoot(i)->GetComponentInChildren<IronSourceController>(true)) return found;
  return nullptr;
}

// Takes the callback out before calling it: it may well make the next request.
void Answer(IronSourceController::Callback& slot) {
  IronSourceController::Callback callback = std::move(slot);
  // A moved-from std::function has no specified content, so the slot is emptied by hand; otherwise
  // a second event might run the callback again.
  slot = nullptr;
  if (callback) callback();
}

}  // namespace

void IronSourceController::ReadFields(Platform::FieldReader& fields) {
  // The keys come with the build; a scene may still name others (a test's, say).
  _appKeyForAndroid = CT_AD_APP_KEY_ANDROID;
  _appKeyForIOS = CT_AD_APP_KEY_IOS;
  fields.Read("_appKeyForAndroid", _appKeyForAndroid);
  fields.Read("_appKeyForIOS", _appKeyForIOS);
  fields.Read("_initializeOnStart", _initializeOnStart);
  fields.Read("_isDebug", _isDebug);
  fields.Read("_validateIntegration", _validateIntegration);
  fields.ReadRef("_banner", _banner);
}

IronSourceController* IronSourceController::Instance() {
  if (IronSourceController* cached = CachedInstance().Get()) return cached;
  if (!Platform::World::Exists()) return nullptr;
  Platform::World& world = Platform::World::Instance();
  // The persistent scene comes first, since Awake hands the node to DontDestroyOnLoad. The other
  // scenes are searched only if it holds no controller.
  IronSourceController* found = FindIn(world.PersistentScene());
  for (size_t i = 0; !found && i < world.SceneCount(); ++i) found = FindIn(world.GetSceneAt(i));
  // A failed search stores null, so the next call searches again and finds a controller that was
  // loaded in the meantime.
  CachedInstance() = found;
  return found;
}

void IronSourceController::Awake() {
  // The first live controller keeps the slot; another one that awakes later does not replace it.
  if (!CachedInstance().Get()) CachedInstance() = this;
  if (Platform::World::Exists()) Platform::DontDestroyOnLoad(GetNode());
}

void IronSourceController::Start() {
  if (_initializeOnStart) Initialize();
}

void IronSourceController::OnDestroy() {
  // Only the controller in the slot clears it, so the end of a second one leaves the first
  // registered.
  if (CachedInstance().Get() == this) CachedInstance().Reset();
}

void IronSourceController::OnApplicationPause(bool paused) {
  if (_isInitialized) Platform::AdService::Instance().OnApplicationPause(paused);
}

void IronSourceController::Initialize() {
  // Start and AdWrapper::Initialize may both get here; the first call does the work. The request
  // flag is set before any SDK call, so a nested call returns even while _isInitialized is still
  // false.
  if (_isInitialized || _initializeRequested) return;
  _initializeRequested = true;
  Platform::AdService& sdk = Platform::AdService::Instance();
  Platform::AdEvents& events = sdk.Events();
  const Platform::Ref<IronSourceController> self(this);
  // Every event holds the controller weakly: one that comes after the controller went does nothing.
  events.onInitializationCompleted = [self] {
    if (IronSourceController* c = self.Get()) c->OnInitializationCompleted();
  };
  sdk.ShouldTrackNetworkState(true);
  // Only the Android key is used; an iOS build would pass _appKeyForIOS here.
  sdk.Init(_appKeyForAndroid);
  sdk.SetMetaData("Facebook_IS_CacheFlag", "ALL");
  if (_isDebug) sdk.SetAdaptersDebug(true);
  if (_validateIntegration) sdk.ValidateIntegration();
  // The interstitial handlers go in before LoadInterstitial, so a load that fails straight away
  // still reaches them.
  events.onInterstitialAdLoadFailed = [self](const Platform::AdError& error) {
    if (IronSourceController* c = self.Get()) c->OnInterstitialAdLoadFailed(error);
  };
  events.onInterstitialAdShowSucceeded = [] {};
  events.onInterstitialAdShowFailed = [self](const Platform::AdError& error) {
    if (IronSourceController* c = self.Get()) c->OnInterstitialAdShowFailed(error);
  };
  events.onInterstitialAdClicked = [] {};
  events.onInterstitialAdOpened = [] {};
  events.onInterstitialAdClosed = [self] {
    if (IronSourceController* c = self.Get()) c->OnInterstitialAdClosed();
  };
  // This is the first load; after that, each closed interstitial requests the next one in
  // OnInterstitialAdClosed.
  sdk.LoadInterstitial();
  events.onRewardedVideoAdClosed = [self] {
    if (IronSourceController* c = self.Get()) c->OnRewardedVideoAdClosed();
  };
  events.onRewardedVideoAdRewarded = [self] {
    if (IronSourceController* c = self.Get()) c->OnRewardedVideoAdRewarded();
  };
  events.onRewardedVideoAdShowFailed = [self](const Platform::AdError& error) {
    if (IronSourceController* c = self.Get()) c->OnRewardedVideoAdShowFailed(error);
  };
  if (Banner* banner = _banner.Get()) banner->Initialize();
  // Initialised once the call returns: the network's own start is not waited for. Until it is up no
  // video is available, so a request is cancelled and nothing is granted that was not watched.
  _isInitialized = true;
}

void IronSourceController::OnInitializationCompleted() {
  Platform::Log::Debugf("The ad network reports itself initialised");
}

Platform::Routine IronSourceController::WaitForInitialized() {
  while (true) {
    const IronSourceController* controller = Instance();
    if (controller && controller->IsInitialized()) co_return;
    co_await Platform::WaitFrame();
  }
}

// --- interstitials ---

void IronSourceController::ShowInterstitial(Callback onClosedCallback) {
  Platform::AdService& sdk = Platform::AdService::Instance();
  // When no ad is ready, only the new caller is answered. An earlier request that still waits
  // keeps its callback.
  if (!sdk.IsInterstitialReady()) {
    if (onClosedCallback) onClosedCallback();
    return;
  }
  // The request before, still unanswered, ends as if its ad had closed.
  Answer(_interStatus.onClosedCallback);
  _interStatus.isClosed = false;
  _interStatus.isFailed = false;
  // Stored before the SDK call, so that an event raised inside that call already finds it.
  _interStatus.onClosedCallback = std::move(onClosedCallback);
  sdk.ShowInterstitial();
}

void IronSourceController::OnInterstitialAdLoadFailed(const Platform::AdError& error) {
  Platform::Log::Debugf("Interstitial ad load failed: {}", error.description);
  _interStatus.isFailed = true;
  DeliverInterstitial();
}

void IronSourceController::OnInterstitialAdShowFailed(const Platform::AdError& error) {
  Platform::Log::Warningf("Interstitial ad show failed: {}", error.description);
  _interStatus.isFailed = true;
  DeliverInterstitial();
}

void IronSourceController::OnInterstitialAdClosed() {
  _interStatus.isClosed = true;
  DeliverInterstitial();
  Platform::AdService::Instance().LoadInterstitial();
}

void IronSourceController::DeliverInterstitial() {
  // Answer empties the slot, so a show failure followed by a close event runs the callback once. A
  // failed load with no request waiting finds the slot empty and calls nothing.
  if (_interStatus.isClosed || _interStatus.isFailed) Answer(_interStatus.onClosedCallback);
}

// --- rewarded videos ---

void IronSourceController::ShowRewardedVideo(Callback onCancelledCallback, Callback onRewardedCallback) {
  Platform::AdService& sdk = Platform::AdService::Instance();
  if (!sdk.IsRewardedVideoAvailable()) {
    if (onCancelledCallback) onCancelledCallback();
    return;
  }
  // The request before, still unanswered, ends cancelled.
  if (RewardedVideoPending()) CancelRewardedVideo();
  // The flags of the previous video must go: with isRewarded left true, the close event alone
  // would pay out for a video that earned nothing.
  _rvStatus.isClosed = false;
  _rvStatus.isRewarded = false;
  _rvStatus.isFailed = false;
  // A negative value means that no deadline runs. One left over from the last video would let
  // Update cancel this request.
  _rvCancelAt = -1.0;
  // Raised before the SDK call, because DeliverRewardedVideo ignores every event while no request
  // is pending.
  _rvPending = true;
  _rvStatus.onCancelledCallback = std::move(onCancelledCallback);
  _rvStatus.onRewardedCallback = std::move(onRewardedCallback);
  sdk.ShowRewardedVideo();
}

void IronSourceController::OnRewardedVideoAdShowFailed(const Platform::AdError& error) {
  Platform::Log::Warningf("Rewarded video show failed: {}", error.description);
  _rvStatus.isFailed = true;
  DeliverRewardedVideo();
}

void IronSourceController::OnRewardedVideoAdRewarded() {
  _rvStatus.isRewarded = true;
  DeliverRewardedVideo();
}

// A video closed at 20.0 s without its reward gets a deadline of 21.0 s. A reward at 20.4 s is
// still delivered, by OnRewardedVideoAdRewarded; otherwise the first Update at or after 21.0 s
// cancels. A second close event does not move a deadline that is already set.
void IronSourceController::OnRewardedVideoAdClosed() {
  _rvStatus.isClosed = true;
  DeliverRewardedVideo();
  // Closed without its reward: the reward may still be on its way, but not for ever.
  if (RewardedVideoPending() && !_rvStatus.isRewarded && _rvCancelAt < 0.0)
    _rvCancelAt = Platform::Time::UnscaledTimeSinceStart() + REWARD_AFTER_CLOSE_GRACE;
}

void IronSourceController::DeliverRewardedVideo() {
  if (!RewardedVideoPending()) return;  // answered already: a second or late event
  // A failed show cancels at once, whatever the other two flags say, and does not wait for a close
  // event.
  if (_rvStatus.isFailed) {
    CancelRewardedVideo();
  } else if (_rvStatus.isClosed && _rvStatus.isRewarded) {
    // Cleared before the callback runs: if that callback asks for another video, ShowRewardedVideo
    // must not find this request still pending and cancel it.
    _rvPending = false;
    _rvStatus.onCancelledCallback = nullptr;
    _rvCancelAt = -1.0;
    Answer(_rvStatus.onRewardedCallback);
  }
}

// The common end for a failed show, an expired grace period and a request replaced by a newer one.
// Clearing the reward callback and the pending flag first means that a late reward for this
// request can no longer pay out.
void IronSourceController::CancelRewardedVideo() {
  _rvPending = false;
  _rvStatus.onRewardedCallback = nullptr;
  _rvCancelAt = -1.0;
  Answer(_rvStatus.onCancelledCallback);
}

void IronSourceController::Update() {
  if (_rvPending && _rvCancelAt >= 0.0 && Platform::Time::UnscaledTimeSinceStart() >= _rvCancelAt) {
    Platform::Log::Infof("Rewarded video closed without its reward; reported as cancelled");
    CancelRewardedVideo();
  }
}

// --- banner ---

void IronSourceController::ShowBanner() {
  // A call made before Initialize has finished is dropped, not remembered, so the banner must be
  // asked for again afterwards.
  if (!_isInitialized) return;
  if (Banner* banner = _banner.Get()) banner->ShowBanner();
}

void IronSourceController::HideBanner() {
  if (!_isInitialized) return;
  if (Banner* banner = _banner.Get()) banner->HideBanner();
}

}  // namespace Vorn::Extensions::IronSourceWrapper_7_1
