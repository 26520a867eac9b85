#pragma once
// The mediation's banner: loads one banner at start-up and shows or hides it on request. The SDK
// shows a banner as soon as it has loaded, so a banner the game has not asked for is hidden again
// at once; a show asked before the load takes effect when it loads. After a failed load no new one
// is requested. Everything does nothing unless the scene enables the banner.
#include "platform/core/Component.h"
#include "platform/sdk/AdService.h"

namespace Vorn::Extensions::IronSourceWrapper_7_1 {

class Banner : public Platform::Component {
 public:
  enum class BannerPosition : int { Top = 0, Bottom = 1 };
  struct BannerStatus {
    bool isLoaded = false;
    bool isFailed = false;
    bool isVisible = false;
  };

  std::string_view TypeName() const override { return "IronSourceBanner"; }
  void ReadFields(Platform::FieldReader& fields) override;

  void Initialize();
  void ShowBanner();
  void HideBanner();

  bool IsBannerEnabled() const { return _isEnabled; }
  void SetBannerEnabled(bool enabled) { _isEnabled = enabled; }
  BannerPosition Position() const { return _bannerPosition; }
  void SetPosition(BannerPosition position) { _bannerPosition = position; }
  const BannerStatus& Status() const { return _bannerStatus; }

 private:
  void OnBannerAdLoaded();
  void OnBannerAdLoadFailed(const Platform::AdError& error);

  bool _isEnabled = true;
  bool _isAdaptiveBanner = false;
  BannerPosition _bannerPosition = BannerPosition::Bottom;
  BannerStatus _bannerStatus;
};

}  // namespace Vorn::Extensions::IronSourceWrapper_7_1
