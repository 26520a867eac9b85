/*
 * Decides whether an interstitial may be shown and carries each ad request through to its
 * continuation, with analytics and spacing on the way. OpenInterstitial asks IsInterstitialAllowed
 * first; OpenRewardedAd has no such test but restarts the same spacing, so a rewarded video also
 * holds back the next interstitial. The callbacks given to AdWrapper copy the play data source,
 * the clock and the spacing pointer instead of keeping the policy itself, because an answer may
 * come after the policy has gone.
 */
#include "battle/AdPolicy.h"

#include <memory>
#include <utility>

#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "data/remote/FirebaseController.h"
#include "data/remote/RemoteConfigKey.h"
#include "platform/core/Component.h"
#include "platform/device/Log.h"
#include "platform/time/Time.h"
#include "services/AdWrapper.h"

namespace Project {

namespace {
// Shared by all policies of the process, so a scene reload does not repeat the warning.
bool g_intervalWarned = false;
}  // namespace

float AdPolicy::UnscaledClock() { return static_cast<float>(Platform::Time::UnscaledTimeSinceStart()); }

AdSpacing& AdPolicy::SessionSpacing() {
  // Made on the first call and kept until the program ends, which lets the time of the last ad
  // survive a scene reload.
  static AdSpacing spacing;
  return spacing;
}

// The clock must be callable and the spacing not null, as both are used without a test. The play
// data source may be empty.
AdPolicy::AdPolicy(PlayDataSource playData, Platform::Component* owner, Clock clock, AdSpacing* spacing)
    : _playData(std::move(playData)), _owner(owner), _clock(std::move(clock)), _spacing(spacing) {}

void AdPolicy::OnFirebaseInterstitialAd(const CommonData* data) {
  if (data) FirebaseController::OnInterstitialAd(data->TotalSectionNumber);
}

void AdPolicy::OnFirebaseRewardAd(const CommonData* data, int rewardType) {
  if (data) FirebaseController::OnRewardAd(data->TotalSectionNumber, rewardType);
}

void AdPolicy::SetOwner(Platform::Component* owner) { _owner = owner; }

// With start 10 and interval 3 the turns are 10, 13, 16 and so on; 9 is too early and 11 falls
// between.
bool AdPolicy::IsSectionInterstitialTurn(int64_t totalSectionNumber, int64_t start, int64_t interval) {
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

bool AdPolicy::IsInterstitialAllowed(InterstitialType interstitialType, bool sectionContainsBoss) const {
  if (_spacing->IsWaiting(Now(), IngameRule::AD_CONTINUOUS_PLAY_INTERVAL)) return false;
  // After a boss section a remote value of 0 forbids the ad; any other value leaves the decision
  // to the tests below.
  if (sectionContainsBoss &&
      FirebaseController::GetRemoteConfigLong(RemoteConfigKey::INTERSTITIAL_CHECK_AFTER_BOSS) == 0)
    return false;
  const CommonData* data = _playData ? _playData() : nullptr;
  if (!data) return false;
  // A retry goes by its own counter, where each multiple of the interval passes, 0 included. The
  // other two types share the section count.
  if (interstitialType == InterstitialType::Retry)
    return data->RetryInterstitialCandidateCount % IngameRule::RETRY_INTERSTITIAL_INTERVAL == 0;
  return IsSectionInterstitialTurn(
      data->TotalSectionNumber,
      FirebaseController::GetRemoteConfigLong(RemoteConfigKey::INTERSTITIAL_START_TOTAL_SECTION_NUMBER),
      FirebaseController::GetRemoteConfigLong(RemoteConfigKey::INTERSTITIAL_TOTAL_SECTION_NUMBER_INTERVAL));
}

void AdPolicy::OpenInterstitial(InterstitialType interstitialType, bool sectionContainsBoss, Continuation onFinished) {
  AdWrapper& ads = AdWrapper::Instance();
  // A refusal runs the continuation within this call and leaves the spacing as it was.
  if (!ads.IsInitialized() || !IsInterstitialAllowed(interstitialType, sectionContainsBoss)) {
    if (onFinished) onFinished();
    return;
  }
  // The facade answers through exactly one of the two; both share the one continuation. The close
  // may come after the scene has gone: it reaches only the spacing, which outlives the scene.
  auto finished = std::make_shared<Continuation>(std::move(onFinished));
  // The order of the callbacks matters: the first only continues, while the second also reports
  // the ad and restarts the spacing.
  ads.ShowInterstitial(
      [finished] {
        if (*finished) (*finished)();
      },
      [finished, playData = _playData, clock = _clock, spacing = _spacing] {
        // Also when none was ready or it failed: the policy allowed one, so the spacing restarts.
        OnFirebaseInterstitialAd(playData ? playData() : nullptr);
        // The clock is read when the answer comes, so time spent in the ad does not count towards
        // the wait. It happens before the continuation, which may itself ask for the next ad.
        spacing->Restart(clock());
        if (*finished) (*finished)();
      });
}

void AdPolicy::OpenRewardedAd(int rewardType, Continuation onFinished, Continuation onCancelled) {
  AdWrapper& ads = AdWrapper::Instance();
  if (!ads.IsInitialized()) {
    // Without the ad network the reward is the player's at once, and it counts as an ad for spacing.
    _spacing->Restart(Now());
    if (onFinished) onFinished();
    return;
  }
  Platform::Component* owner = _owner.Get();
  if (!owner) {
    Platform::Log::Warningf("A rewarded video was asked for with nothing to show it on; it is cancelled");
    if (onCancelled) onCancelled();
    return;
  }
  // The facade answers once; whichever answer comes first ends the request, and nothing reaches an
  // owner that has gone.
  auto answer = std::make_shared<std::function<void(bool)>>(
      [owner = _owner, playData = _playData, clock = _clock, spacing = _spacing, rewardType,
       onFinished = std::move(onFinished), onCancelled = std::move(onCancelled),
       answered = false](bool rewarded) mutable {
        // Both callbacks reach this one function through the shared pointer, so they see the same
        // flag. Once the owner has gone, the spacing and the analytics are left alone too.
        if (answered || !owner.Get()) return;
        // Set before anything else runs, so an answer arriving from within a continuation is
        // ignored.
        answered = true;
        // Applies to a cancelled video as well as to a rewarded one.
        spacing->Restart(clock());
        if (rewarded) {
          OnFirebaseRewardAd(playData ? playData() : nullptr, rewardType);
          if (onFinished) onFinished();
        } else if (onCancelled) {
          onCancelled();
        }
      });
  // The first callback stands for no reward and the second for a reward; swapping them would pay
  // for videos that were not watched.
  owner->StartRoutine(ads.ShowRewardedAd([answer] { (*answer)(false); }, [answer] { (*answer)(true); }));
}

// Does nothing until the ad network is initialized, and does not remember the request for later.
void AdPolicy::ShowBanner() {
  AdWrapper& ads = AdWrapper::Instance();
  if (ads.IsInitialized()) ads.ShowBanner();
}

void AdPolicy::HideBanner() {
  AdWrapper& ads = AdWrapper::Instance();
  if (ads.IsInitialized()) ads.HideBanner();
}

}  // namespace Project
