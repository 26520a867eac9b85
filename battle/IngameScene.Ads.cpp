// Advertising as the scene asks for it: when an interstitial may interrupt the play, rewarded videos
// and the banner. Whatever the ads do, the caller's continuation runs exactly once.
#include <memory>
#include <utility>

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "data/remote/FirebaseController.h"
#include "data/remote/RemoteConfigKey.h"
#include "frame/SceneManager.h"
#include "platform/device/Log.h"
#include "platform/time/Time.h"
#include "services/AdWrapper.h"

namespace Project {

namespace {

const CommonData* PlayData() {
  const SceneManager* manager = SceneManager::Instance();
  return manager ? manager->CommonData.get() : nullptr;
}

bool g_intervalWarned = false;

}  // namespace

float IngameScene::AdClock() { return static_cast<float>(Platform::Time::UnscaledTimeSinceStart()); }

void IngameScene::OnFirebaseInterstitialAd() {
  if (const CommonData* d = PlayData()) FirebaseController::OnInterstitialAd(d->TotalSectionNumber);
}

void IngameScene::OnFirebaseRewardAd(int rewardType) {
  if (const CommonData* d = PlayData()) FirebaseController::OnRewardAd(d->TotalSectionNumber, rewardType);
}

bool IngameScene::IsSectionInterstitialTurn(int64_t totalSectionNumber, int64_t start, int64_t interval) {
  if (interval < 1) {
    if (!g_intervalWarned)
      Platform::Log::Warningf("Remote config \"{}\" is {}; an interstitial interval below 1 counts as 1",
                              RemoteConfigKey::INTERSTITIAL_TOTAL_SECTION_NUMBER_INTERVAL, interval);
    g_intervalWarned = true;
    interval = 1;
  }
  if (totalSectionNumber < start) return false;
  return (totalSectionNumber - start) % interval == 0;
}

bool IngameScene::IsInterstitialAllowed(InterstitialType interstitialType) const {
  if (_lastAdOpenedTime > 0.0f && AdClock() - _lastAdOpenedTime < IngameRule::AD_CONTINUOUS_PLAY_INTERVAL) return false;
  if (_currentSectionContainsBoss &&
      FirebaseController::GetRemoteConfigLong(RemoteConfigKey::INTERSTITIAL_CHECK_AFTER_BOSS) == 0)
    return false;
  const CommonData* data = PlayData();
  if (!data) return false;
  if (interstitialType == InterstitialType::Retry)
    return data->RetryInterstitialCandidateCount % IngameRule::RETRY_INTERSTITIAL_INTERVAL == 0;
  return IsSectionInterstitialTurn(
      data->TotalSectionNumber,
      FirebaseController::GetRemoteConfigLong(RemoteConfigKey::INTERSTITIAL_START_TOTAL_SECTION_NUMBER),
      FirebaseController::GetRemoteConfigLong(RemoteConfigKey::INTERSTITIAL_TOTAL_SECTION_NUMBER_INTERVAL));
}

void IngameScene::OpenInterstitial(InterstitialType interstitialType, std::function<void()> onFinishedCallback) {
  AdWrapper& ads = AdWrapper::Instance();
  if (!ads.IsInitialized() || !IsInterstitialAllowed(interstitialType)) {
    if (onFinishedCallback) onFinishedCallback();
    return;
  }
  // The facade answers through exactly one of the two; both share the one continuation.
  auto onFinished = std::make_shared<std::function<void()>>(std::move(onFinishedCallback));
  ads.ShowInterstitial(
      [onFinished] {
        if (*onFinished) (*onFinished)();
      },
      [onFinished] {
        // Also when none was ready or it failed: the policy allowed one, so the spacing restarts.
        OnFirebaseInterstitialAd();
        _lastAdOpenedTime = AdClock();
        if (*onFinished) (*onFinished)();
      });
}

void IngameScene::OpenRewardedAd(int rewardType, std::function<void()> onFinishedCallback,
                                 std::function<void()> onCancelledCallback) {
  AdWrapper& ads = AdWrapper::Instance();
  if (!ads.IsInitialized()) {
    // Without the ad network the reward is the player's at once, and it counts as an ad for spacing.
    _lastAdOpenedTime = AdClock();
    if (onFinishedCallback) onFinishedCallback();
    return;
  }
  // The facade answers once; whichever answer comes first ends the request, and nothing reaches a
  // scene that has gone.
  auto answer = std::make_shared<std::function<void(bool)>>(
      [self = Platform::Ref<IngameScene>(this), rewardType, onFinished = std::move(onFinishedCallback),
       onCancelled = std::move(onCancelledCallback), answered = false](bool rewarded) mutable {
        if (answered || !self.Get()) return;
        answered = true;
        _lastAdOpenedTime = AdClock();
        if (rewarded) {
          OnFirebaseRewardAd(rewardType);
          if (onFinished) onFinished();
        } else if (onCancelled) {
          onCancelled();
        }
      });
  StartRoutine(ads.ShowRewardedAd([answer] { (*answer)(false); }, [answer] { (*answer)(true); }));
}

void IngameScene::ShowBannerAd() {
  AdWrapper& ads = AdWrapper::Instance();
  if (ads.IsInitialized()) ads.ShowBanner();
}

void IngameScene::HideBannerAd() {
  AdWrapper& ads = AdWrapper::Instance();
  if (ads.IsInitialized()) ads.HideBanner();
}

}  // namespace Project
