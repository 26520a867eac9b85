// Advertising as the scene asks for it: interstitials, rewarded videos and the banner.
#include <utility>

#include "battle/IngameScene.h"

namespace Project {

void IngameScene::OpenInterstitial(InterstitialType interstitialType, std::function<void()> onFinishedCallback) {
  (void)interstitialType;
  if (onFinishedCallback) onFinishedCallback();
}

void IngameScene::OpenRewardedAd(int rewardType, std::function<void()> onFinishedCallback,
                                 std::function<void()> onCancelledCallback) {
  (void)rewardType;
  (void)onCancelledCallback;
  if (onFinishedCallback) onFinishedCallback();
}

}  // namespace Project
