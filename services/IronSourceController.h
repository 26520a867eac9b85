#pragma once
// The framework's ad mediation controller: one component, kept across scene changes, that starts
// the SDK and turns its asynchronous events into exactly one callback per interstitial or rewarded
// request. The game reaches it only through Project::AdWrapper.
//
// Initialisation sends the SDK its set-up and counts as done once the SDK reports itself up.
// A request made while another waits for its answer first answers the earlier one as if its ad had
// ended unwatched (closed, or cancelled), so that no caller is left waiting. A rewarded video that
// closes without its reward is given REWARD_AFTER_CLOSE_GRACE seconds for a late reward, then
// reports cancellation; any event after the answer is ignored.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/sdk/AdService.h"
#include "services/Banner.h"

namespace Vorn::Extensions::IronSourceWrapper_7_1 {

class IronSourceController : public Platform::Component {
 public:
  using Callback = std::function<void()>;

  // Unscaled seconds a closed rewarded video may still deliver its reward.
  static constexpr double REWARD_AFTER_CLOSE_GRACE = 1.0;

  struct InterstitialStatus {
    Callback onClosedCallback;
    bool isClosed = false;
    bool isFailed = false;
  };
  struct RewardVideoStatus {
    Callback onRewardedCallback;
    Callback onCancelledCallback;
    bool isRewarded = false;
    bool isClosed = false;
    bool isFailed = false;
  };

  std::string_view TypeName() const override { return "IronSourceController"; }
  void ReadFields(Platform::FieldReader& fields) override;

  // The controller of the loaded scenes, or nullptr.
  static IronSourceController* Instance();
  bool IsInitialized() const { return _isInitialized; }

  // Once per run; later calls do nothing.
  void Initialize();
  // Ends once a controller exists and is initialised; checks once per frame, without a time-out.
  static Platform::Routine WaitForInitialized();

  // onClosedCallback once the interstitial has closed or failed, or at once when none is ready.
  void ShowInterstitial(Callback onClosedCallback);
  // onRewardedCallback once the video has paid its reward and closed; onCancelledCallback when none
  // is available, the show fails, or it closed without its reward.
  void ShowRewardedVideo(Callback onCancelledCallback, Callback onRewardedCallback);
  void ShowBanner();
  void HideBanner();

  Banner* GetBanner() const { return _banner.Get(); }
  void SetBanner(Banner* banner) { _banner = banner; }
  bool InitializeOnStart() const { return _initializeOnStart; }
  void SetInitializeOnStart(bool on) { _initializeOnStart = on; }
  const InterstitialStatus& InterStatus() const { return _interStatus; }
  const RewardVideoStatus& RvStatus() const { return _rvStatus; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnInitializationCompleted();
  void OnInterstitialAdLoadFailed(const Platform::AdError& error);
  void OnInterstitialAdShowFailed(const Platform::AdError& error);
  void OnInterstitialAdClosed();
  void OnRewardedVideoAdClosed();
  void OnRewardedVideoAdRewarded();
  void OnRewardedVideoAdShowFailed(const Platform::AdError& error);
  void DeliverInterstitial();
  void DeliverRewardedVideo();
  void CancelRewardedVideo();
  bool RewardedVideoPending() const { return _rvPending; }

  std::string _appKeyForAndroid;
  std::string _appKeyForIOS;
  bool _initializeOnStart = true;
  bool _isDebug = false;
  bool _validateIntegration = false;
  Platform::Ref<Banner> _banner;
  bool _isInitialized = false;
  bool _initializeRequested = false;
  InterstitialStatus _interStatus;
  RewardVideoStatus _rvStatus;
  bool _rvPending = false;     // a rewarded request waits for its answer
  double _rvCancelAt = -1.0;  // unscaled time a closed, unrewarded video reports cancellation
};

}  // namespace Vorn::Extensions::IronSourceWrapper_7_1
