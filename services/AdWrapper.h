#pragma once
// The game's one door to advertising: interstitials, rewarded videos and the banner. The scene
// never reaches the mediation controller or its SDK; it asks here and gets exactly one callback per
// request. Without a controller, or before it is initialised, every request completes at once
// (interstitial: display failed; rewarded: cancelled; banner: nothing).
//
// A request belongs to the scene that was active when it was made: once that scene has gone, its
// answer is dropped rather than run into objects that no longer exist.
#include <functional>

#include "platform/routine/Routine.h"

namespace Project {

class AdWrapper {
 public:
  using Callback = std::function<void()>;

  static AdWrapper& Instance();

  // The boot goes on without ads after this many unscaled seconds; they come when the mediation does.
  static constexpr double INITIALIZE_TIMEOUT = 10.0;

  // Brings up the ad mediation and ends once it reports itself ready (or after INITIALIZE_TIMEOUT,
  // with a warning; without a controller at once, with a warning).
  Platform::Routine Initialize();
  bool IsInitialized() const;

  // With an initialised controller: onFinishedCallback once the interstitial has closed, or at once
  // when none is ready or it fails. Otherwise onDisplayFailedCallback at once.
  void ShowInterstitial(Callback onDisplayFailedCallback, Callback onFinishedCallback);

  // A frame routine that ends after exactly one of the two callbacks has run: onRewardedCallback
  // when the video paid its reward, onCancelledCallback when it was unavailable, failed or was
  // closed before the reward.
  Platform::Routine ShowRewardedAd(Callback onCancelledCallback, Callback onRewardedCallback);

  void ShowBanner();
  void HideBanner();

 private:
  AdWrapper() = default;
};

}  // namespace Project
