#pragma once
// When an advertisement may interrupt the play, and what follows one: the interstitial's spacing
// and counters, the rewarded video's single answer, the banner. A part of the in-game scene. Its
// clock is handed in, and so is the memory of the last ad, which outlives the scene: a retry
// reloads the scene, and the next ad must still wait its 20 seconds.
#include <cstdint>
#include <functional>

#include "platform/core/Ref.h"

namespace Platform {
class Component;
}

namespace Project {

class CommonData;

enum class InterstitialType : int32_t { Retry = 0, NextSection = 1, ShopBonusCoin = 2 };

// When the last ad of this run closed (a granted reward without the ad network counts too).
class AdSpacing {
 public:
  bool IsWaiting(float now, float interval) const {
    return _lastAdOpenedTime > 0.0f && now - _lastAdOpenedTime < interval;
  }
  void Restart(float now) { _lastAdOpenedTime = now; }
  // Seconds since the last ad, or a negative value before the first one.
  float SecondsSinceLastAd(float now) const { return _lastAdOpenedTime > 0.0f ? now - _lastAdOpenedTime : -1.0f; }

 private:
  float _lastAdOpenedTime = 0.0f;
};

class AdPolicy {
 public:
  // Seconds that only go forward; the game's is the unscaled time since start.
  using Clock = std::function<float()>;
  using Continuation = std::function<void()>;
  // Where the counters are read, at the moment they matter (null: no play data, no interstitial).
  using PlayDataSource = std::function<const CommonData*()>;

  static float UnscaledClock();
  // The one spacing of the running game, shared by every in-game scene it loads.
  static AdSpacing& SessionSpacing();

  // owner: the component whose routines show the rewarded video, and whose end drops a late answer.
  explicit AdPolicy(PlayDataSource playData, Platform::Component* owner = nullptr, Clock clock = UnscaledClock,
                    AdSpacing* spacing = &SessionSpacing());

  void SetOwner(Platform::Component* owner);
  void SetClock(Clock clock) { _clock = std::move(clock); }
  float Now() const { return _clock(); }
  float SecondsSinceLastAd() const { return _spacing->SecondsSinceLastAd(Now()); }

  // Whether an interstitial of this type may come now: the spacing, the boss switch and the type's
  // own count in the play data (none without play data).
  bool IsInterstitialAllowed(InterstitialType interstitialType, bool sectionContainsBoss) const;
  // The section count's share of the policy: from start on, every interval-th section. An interval
  // below 1 would divide by zero; it counts as 1 (said once).
  static bool IsSectionInterstitialTurn(int64_t totalSectionNumber, int64_t start, int64_t interval);

  // onFinished runs exactly once, at once when the policy or the network allows no ad.
  void OpenInterstitial(InterstitialType interstitialType, bool sectionContainsBoss, Continuation onFinished);
  // onFinished once the video paid, onCancelled when it was unavailable or closed early; neither
  // once the owner has gone. Without the ad network the reward is granted within the call.
  void OpenRewardedAd(int rewardType, Continuation onFinished, Continuation onCancelled);

  static void ShowBanner();
  static void HideBanner();
  // The analytics of a shown ad; they read the section count of the play data.
  static void OnFirebaseInterstitialAd(const CommonData* data);
  static void OnFirebaseRewardAd(const CommonData* data, int rewardType);

 private:
  PlayDataSource _playData;
  Platform::Ref<Platform::Component> _owner;
  Clock _clock;
  AdSpacing* _spacing;
};

}  // namespace Project
