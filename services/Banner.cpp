/*
 * Loads one banner through the ad SDK and keeps apart whether it has loaded and whether the game
 * wants it seen. Initialize installs the load events and then requests the banner; ShowBanner and
 * HideBanner record the wish and reach the SDK only once something is loaded. OnBannerAdLoaded
 * compares a newly arrived banner with that wish.
 */
#include "services/Banner.h"

#include "platform/core/Ref.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"

namespace Vorn::Extensions::IronSourceWrapper_7_1 {

void Banner::ReadFields(Platform::FieldReader& fields) {
  fields.Read("_isEnabled", _isEnabled);
  fields.Read("_isAdaptiveBanner", _isAdaptiveBanner);
  fields.ReadEnum("_bannerPosition", _bannerPosition,
                  {{"Top", BannerPosition::Top}, {"Bottom", BannerPosition::Bottom}});
}

void Banner::Initialize() {
  if (!_isEnabled) return;
  Platform::AdService& sdk = Platform::AdService::Instance();
  // Events hold the wrapper weakly: one that comes after the wrapper went does nothing.
  sdk.Events().onBannerAdLoaded = [self = Platform::Ref<Banner>(this)] {
    if (Banner* banner = self.Get()) banner->OnBannerAdLoaded();
  };
  sdk.Events().onBannerAdLoadFailed = [self = Platform::Ref<Banner>(this)](const Platform::AdError& error) {
    if (Banner* banner = self.Get()) banner->OnBannerAdLoadFailed(error);
  };
  // Requested last, so that both load events are in place whenever the answer comes.
  sdk.LoadBanner(Platform::AdBannerSize::Banner, _bannerPosition == BannerPosition::Top
                                                     ? Platform::AdBannerPosition::Top
                                                     : Platform::AdBannerPosition::Bottom);
}

void Banner::ShowBanner() {
  if (!_isEnabled) return;
  if (_bannerStatus.isLoaded) Platform::AdService::Instance().DisplayBanner();
  // Recorded even when nothing is loaded yet: a show asked early leaves isVisible true, and
  // OnBannerAdLoaded then skips its hide.
  _bannerStatus.isVisible = true;
}

void Banner::HideBanner() {
  if (!_isEnabled) return;
  if (_bannerStatus.isLoaded) Platform::AdService::Instance().HideBanner();
  _bannerStatus.isVisible = false;
}

void Banner::OnBannerAdLoaded() {
  if (_bannerStatus.isLoaded) return;  // a second report of the one load
  _bannerStatus.isLoaded = true;
  if (!_bannerStatus.isVisible) Platform::AdService::Instance().HideBanner();
}

void Banner::OnBannerAdLoadFailed(const Platform::AdError& error) {
  // isLoaded stays false, so later shows and hides only change isVisible.
  _bannerStatus.isFailed = true;
  Platform::Log::Warningf("Banner ad load failed: {}; no banner this run", error.description);
}

}  // namespace Vorn::Extensions::IronSourceWrapper_7_1
