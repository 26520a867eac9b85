#pragma once
// The ad mediation SDK as the game reaches it: the agent's calls and the events it raises. A phone
// build binds the real SDK behind this interface; desktop and test runs use the local stand-in
// (AdLocalService), which draws its ads with the game's own interface.
//
// Events run on the main thread, on a later frame than the call that caused them, never inside it.
// Each event has one slot: the mediation controller fills them when it subscribes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace Platform {

enum class AdBannerSize : int { Banner = 0 };
enum class AdBannerPosition : int { Top = 0, Bottom = 1 };

// Why a load or a show did not happen.
struct AdError {
  enum class Code : int { NoFill = 0, LoadFailed = 1, ShowFailed = 2, NotReady = 3 };
  Code code = Code::LoadFailed;
  std::string description;
};

struct AdEvents {
  std::function<void()> onInitializationCompleted;
  std::function<void(const AdError&)> onInterstitialAdLoadFailed;
  std::function<void()> onInterstitialAdShowSucceeded;
  std::function<void(const AdError&)> onInterstitialAdShowFailed;
  std::function<void()> onInterstitialAdClicked;
  std::function<void()> onInterstitialAdOpened;
  std::function<void()> onInterstitialAdClosed;
  std::function<void()> onRewardedVideoAdClosed;
  std::function<void()> onRewardedVideoAdRewarded;
  std::function<void(const AdError&)> onRewardedVideoAdShowFailed;
  std::function<void()> onBannerAdLoaded;
  std::function<void(const AdError&)> onBannerAdLoadFailed;
};

// A full-screen ad on the screen, as far as the SDK can tell: what it is and where a finger closes it.
struct AdPanelInfo {
  enum class Kind : int { None = 0, Interstitial = 1, RewardedVideo = 2 };
  Kind kind = Kind::None;
  bool closeButtonShown = false;
  glm::vec2 closeButtonScreenPoint{0.0f};  // screen pixels, origin bottom-left, as touches read
  float secondsLeft = 0.0f;                // of the count-down
};

class AdService {
 public:
  virtual ~AdService() = default;

  virtual void ShouldTrackNetworkState(bool track) = 0;
  // Starts the SDK; onInitializationCompleted follows once it is up.
  virtual void Init(std::string_view appKey) = 0;
  virtual void SetMetaData(std::string_view key, std::string_view value) = 0;
  virtual void SetAdaptersDebug(bool enabled) = 0;
  virtual void ValidateIntegration() = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;

  // The SDK shows a banner as soon as it has loaded.
  virtual void LoadBanner(AdBannerSize size, AdBannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;

  virtual void OnApplicationPause(bool paused) = 0;

  // The full-screen ad up now and a way to close it as its close button would. A phone SDK draws
  // its ads outside the game and answers nothing; the stand-in answers for the autoplay bot and tests.
  virtual AdPanelInfo ShownPanel() const { return {}; }
  virtual bool CloseShownPanel() { return false; }

  // Runs what is due: events and the stand-in's count-downs. The engine calls it once per frame,
  // after the late updates; tests without an engine call it themselves.
  virtual void RunMainThreadContinuations() = 0;

  AdEvents& Events() { return _events; }

  // The SDK of this run: the local stand-in unless one was installed.
  static AdService& Instance();
  // Installs an SDK (nullptr: back to a fresh stand-in on next use).
  static void SetInstance(std::unique_ptr<AdService> service);
  static bool HasInstance();

 protected:
  // Makes sure the running engine calls RunMainThreadContinuations every frame.
  static void EnsureFrameHook();

 private:
  AdEvents _events;
};

}  // namespace Platform
