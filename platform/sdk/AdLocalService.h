#pragma once
// The ad network of desktop and test runs: it keeps the SDK's calls, events and timing and serves
// its own ads, drawn with the game's interface on a canvas above everything else.
// - Init completes after a short delay; loads take a short latency; a rewarded video loads by
//   itself and again after each show.
// - Interstitials and rewarded videos are full-screen panels with a count-down and a close button.
//   An interstitial's close button appears when its count-down ends; a rewarded video's is there
//   from the start, and closing it before the count-down has run out earns no reward.
// - Banners are a labelled strip at the top or bottom of the screen.
// Switches in "ad_simulator.json" in the data folder (read at Init) choose the outcomes:
//   {"initializeDelay": 0.3, "loadLatency": 0.2, "interstitialSeconds": 3, "rewardedSeconds": 5,
//    "noFill": false, "loadFailure": false, "showFailure": false,
//    "rewardAfterClose": false, "closeBeforeReward": false}
// noFill and loadFailure make every load fail (interstitial and banner loads report it, no rewarded
// video becomes available); showFailure makes every show fail; rewardAfterClose sends the reward
// event after the close event; closeBeforeReward closes a rewarded video without its reward event.
// A missing or damaged file, or a field out of range, means the defaults with one warning.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/sdk/AdService.h"
#include "platform/sdk/ContinuationQueue.h"

namespace Platform {

class Node;
namespace UI {
class Text;
class RectTransform;
}  // namespace UI

class AdLocalService final : public AdService {
 public:
  static constexpr std::string_view SETTINGS_FILE_NAME = "ad_simulator.json";
  static constexpr uintmax_t MAX_SETTINGS_FILE_BYTES = 64 * 1024;
  // Draws above every canvas of the game.
  static constexpr int PANEL_SORT_ORDER = 32000;
  // A rewarded video's reward event follows its close event by this much with rewardAfterClose.
  static constexpr double REWARD_AFTER_CLOSE_DELAY = 0.2;

  struct Settings {
    double initializeDelay = 0.3;  // seconds of unscaled time
    double loadLatency = 0.2;
    float interstitialSeconds = 3.0f;
    float rewardedSeconds = 5.0f;
    bool noFill = false;
    bool loadFailure = false;
    bool showFailure = false;
    bool rewardAfterClose = false;
    bool closeBeforeReward = false;
  };

  AdLocalService() = default;
  ~AdLocalService() override;

  // The switches of the data folder's file, or the defaults (with one warning naming the file).
  static Settings ReadSettings();
  const Settings& CurrentSettings() const { return _settings; }
  // Tests and developer runs may switch at any time; Init reads the file over them.
  void SetSettings(const Settings& settings) { _settings = settings; }

  bool IsSdkInitialized() const { return _initialized; }
  bool IsBannerLoaded() const { return _bannerLoaded; }
  bool IsBannerShown() const;
  AdBannerPosition BannerPosition() const { return _bannerPosition; }
  size_t PendingContinuations() const { return _continuations.Pending(); }

  void ShouldTrackNetworkState(bool track) override;
  void Init(std::string_view appKey) override;
  void SetMetaData(std::string_view key, std::string_view value) override;
  void SetAdaptersDebug(bool enabled) override;
  void ValidateIntegration() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override;
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo() override;
  void LoadBanner(AdBannerSize size, AdBannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void OnApplicationPause(bool paused) override;
  AdPanelInfo ShownPanel() const override;
  bool CloseShownPanel() override;
  void RunMainThreadContinuations() override;

 private:
  enum class LoadState : uint8_t { None, Loading, Loaded };
  struct Panel {
    AdPanelInfo::Kind kind = AdPanelInfo::Kind::None;
    float secondsLeft = 0.0f;
    bool rewardEarned = false;
    int shownSecond = -1;  // the count-down's last drawn whole second
    Ref<Node> root;
    Ref<Node> closeButton;
    Ref<UI::Text> countdown;
  };

  void Schedule(double delaySeconds, std::function<void()> run);
  // Runs once the SDK is up: at once when it is, else when Init completes.
  void WhenInitialized(std::function<void()> run);
  bool LoadsFail() const { return _settings.noFill || _settings.loadFailure; }
  AdError LoadError() const;
  void StartRewardedLoad();
  void OpenPanel(AdPanelInfo::Kind kind);
  void ClosePanel();
  void AdvancePanel(float deltaTime);
  // Each call the game makes is one debug line, by its SDK name.
  static void Record(std::string_view call);

  // The interface of the ads (AdLocalService.Panels.cpp); nothing is drawn without a world.
  void BuildPanel();
  void DestroyPanel();
  void RefreshPanel();
  void BuildBanner();
  void DestroyBanner();
  glm::vec2 PanelCloseButtonScreenPoint() const;

  Settings _settings;
  bool _initRequested = false;
  bool _initialized = false;
  std::vector<std::function<void()>> _afterInit;
  LoadState _interstitial = LoadState::None;
  LoadState _rewarded = LoadState::None;
  bool _bannerRequested = false;
  bool _bannerLoaded = false;
  bool _bannerDisplayed = false;
  AdBannerPosition _bannerPosition = AdBannerPosition::Bottom;
  Ref<Node> _bannerRoot;
  Panel _panel;
  ContinuationQueue _continuations;
  // Held by the close button's listener: a click that comes after this stand-in went does nothing.
  std::shared_ptr<AdLocalService*> _self = std::make_shared<AdLocalService*>(this);
};

}  // namespace Platform
