#include "services/AdWrapper.h"

#include <utility>

namespace Project {

AdWrapper& AdWrapper::Instance() {
  static AdWrapper instance;
  return instance;
}

namespace {
bool g_isInitialized = false;
}  // namespace

Platform::Routine AdWrapper::Initialize() {
  g_isInitialized = true;
  co_return;
}

bool AdWrapper::IsInitialized() const { return g_isInitialized; }

void AdWrapper::ShowInterstitial(Callback onDisplayFailedCallback, Callback onFinishedCallback) {
  // Nothing is ever ready yet: the caller continues as after an ad.
  Callback& callback = g_isInitialized ? onFinishedCallback : onDisplayFailedCallback;
  if (callback) callback();
}

Platform::Routine AdWrapper::ShowRewardedAd(Callback onCancelledCallback, Callback onRewardedCallback) {
  (void)onRewardedCallback;
  if (onCancelledCallback) onCancelledCallback();
  co_return;
}

void AdWrapper::ShowBanner() {}

void AdWrapper::HideBanner() {}

}  // namespace Project
