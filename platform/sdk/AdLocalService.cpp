/*
 * Imitates an ad SDK inside the process: calls change a few load states and post their outcome to
 * a queue of delayed functions. RunMainThreadContinuations drives it all, first advancing the open
 * ad's count-down and then running the functions that are due, so nothing progresses without it.
 * Init reads the switches, and its completion releases the loads that were waiting and starts the
 * first rewarded video. Interstitials and rewarded videos share one panel, where kind None means
 * no ad is up, while the banner has flags of its own. Event handlers are looked up when a posted
 * function runs, not when it is posted.
 */
#include "platform/sdk/AdLocalService.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/resources/JsonText.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/RegularFile.h"
#include "platform/time/Time.h"

namespace Platform {
namespace {

// One switch of the file: its value when it has the right type and range, else the default with a
// warning naming the file and the field. False when the field was there and refused.
bool ReadSwitch(const nlohmann::json& json, const std::string& path, const char* key, bool& out) {
  const auto it = json.find(key);
  if (it == json.end()) return true;
  // No conversion is tried: 1 or "true" in quotes is refused like any other wrong type. An absent
  // key is not an error, so a file may name just the switches it changes.
  if (!it->is_boolean()) {
    // The value printed is still the default, as out is written only after the checks.
    Log::Warningf("{}: \"{}\" is not true or false; the default ({}) applies", path, key, out);
    return false;
  }
  out = it->get<bool>();
  return true;
}

// Follows ReadSwitch's rules for absent and refused fields. The template lets the double delays
// and the float panel times share one range check, done in double before the value is narrowed.
template <class T>
bool ReadSeconds(const nlohmann::json& json, const std::string& path, const char* key, T& out) {
  constexpr double MAX_SECONDS = 600.0;
  const auto it = json.find(key);
  if (it == json.end()) return true;
  // A value that is not a number becomes -1, which the range check below refuses, so both mistakes
  // share one warning. The limits themselves pass: 0 and 600 are accepted, 600.5 is not.
  const double value = it->is_number() ? it->get<double>() : -1.0;
  if (!std::isfinite(value) || value < 0.0 || value > MAX_SECONDS) {
    Log::Warningf("{}: \"{}\" is not a number of seconds from 0 to {}; the default ({}) applies", path, key,
                  MAX_SECONDS, out);
    return false;
  }
  out = static_cast<T>(value);
  return true;
}

// A misspelt switch ("nofill") would otherwise leave the simulator as it was without a word.
void WarnUnknownKeys(const nlohmann::json& json, const std::string& path) {
  // Must list the same keys that ReadSettings reads. A switch added there but not here would work
  // and still be reported as unknown.
  static constexpr std::array<std::string_view, 9> KNOWN = {
      "noFill",          "loadFailure", "showFailure",         "rewardAfterClose", "closeBeforeReward",
      "initializeDelay", "loadLatency", "interstitialSeconds", "rewardedSeconds"};
  for (const auto& [key, value] : json.items()) {
    if (std::find(KNOWN.begin(), KNOWN.end(), key) != KNOWN.end()) continue;
    std::string hint;
    // The hint covers wrong capitals only: "nofill" has the length of "noFill" and matches without
    // case, while "noFil" gets the warning without a hint.
    for (std::string_view known : KNOWN)
      if (known.size() == key.size() && std::equal(known.begin(), known.end(), key.begin(), [](char a, char b) {
            // The casts matter because std::tolower is undefined for negative values, which a
            // plain char outside ASCII may hold.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
          }))
        hint = fmt::format(" (did you mean \"{}\"?)", known);
    // The key comes from the file and may be very long, so only its first 64 bytes reach the log.
    Log::Warningf("{}: \"{}\" is not an ad simulator switch{}; ignored", path, key.substr(0, 64), hint);
  }
}

}  // namespace

// Nulls the shared pointer before anything else, so a close button that outlives this object finds
// no service to call.
AdLocalService::~AdLocalService() {
  *_self = nullptr;
  // Without a world the interface went with it; with one, the stand-in's ads go with the stand-in.
  if (!World::Exists()) return;
  DestroyPanel();
  DestroyBanner();
}

// Each problem with the file as a whole returns the untouched defaults, while a bad field costs
// only that field.
AdLocalService::Settings AdLocalService::ReadSettings() {
  Settings settings;
  const std::string path = DataDirectory::Path() + "/" + std::string(SETTINGS_FILE_NAME);
  DataDirectory::Prepare();
  const FileBytes file = ReadRegularFile(path);
  if (file.status == FileStatus::Missing) {
    // The usual case: nobody has asked the simulator to misbehave.
    Log::Infof("{}: no ad simulator switches; every ad loads and shows", path);
    return settings;
  }
  if (!file.Ok()) {
    Log::Warningf("{}; the default ad simulator switches apply", file.error);
    return settings;
  }
  // Checked before parsing, so an oversized file never reaches the parser. Exactly 65536 bytes
  // still pass.
  if (file.bytes.size() > MAX_SETTINGS_FILE_BYTES) {
    Log::Warningf("{}: more than {} bytes; the default ad simulator switches apply", path, MAX_SETTINGS_FILE_BYTES);
    return settings;
  }
  std::string reason;
  const auto parsed = JsonText::Parse(file.bytes, reason);
  if (!parsed) {
    Log::Warningf("{}: is not valid JSON: {}; the default ad simulator switches apply", path, reason);
    return settings;
  }
  const nlohmann::json& json = *parsed;
  // Valid JSON can also be an array or a bare number, which has no named fields to look up.
  if (!json.is_object()) {
    Log::Warningf("{}: not a JSON object of ad simulator switches; the defaults apply", path);
    return settings;
  }
  WarnUnknownKeys(json, path);
  // The results of these reads are ignored on purpose: a refused field has logged its warning and
  // kept its default, and the rest still apply.
  ReadSeconds(json, path, "initializeDelay", settings.initializeDelay);
  ReadSeconds(json, path, "loadLatency", settings.loadLatency);
  ReadSeconds(json, path, "interstitialSeconds", settings.interstitialSeconds);
  ReadSeconds(json, path, "rewardedSeconds", settings.rewardedSeconds);
  ReadSwitch(json, path, "noFill", settings.noFill);
  ReadSwitch(json, path, "loadFailure", settings.loadFailure);
  ReadSwitch(json, path, "showFailure", settings.showFailure);
  ReadSwitch(json, path, "rewardAfterClose", settings.rewardAfterClose);
  ReadSwitch(json, path, "closeBeforeReward", settings.closeBeforeReward);
  return settings;
}

void AdLocalService::Record(std::string_view call) { Log::Debugf("Ad simulator: {}", call); }

// Events go through here even with a delay of 0, so the game's call returns before its event
// arrives. The functions capture this directly, which holds because the queue is a member and goes
// with the object.
void AdLocalService::Schedule(double delaySeconds, std::function<void()> run) {
  EnsureFrameHook();
  _continuations.Post(delaySeconds, std::move(run));
}

// Waiting functions run in the order they were added. If Init is never called they stay in the
// list.
void AdLocalService::WhenInitialized(std::function<void()> run) {
  if (_initialized)
    run();
  else
    _afterInit.push_back(std::move(run));
}

AdError AdLocalService::LoadError() const {
  // noFill wins when both switches are on. Callers test LoadsFail first, since this returns an
  // error even when neither is set.
  if (_settings.noFill) return {AdError::Code::NoFill, "no fill: the simulated network has no ad to offer"};
  return {AdError::Code::LoadFailed, "load failure: the simulated network refused the load"};
}

void AdLocalService::RunMainThreadContinuations() {
  // The panel comes first so that a reward it posts is already queued when RunDue looks. Unscaled
  // time keeps the count-down going while the game's time is slowed or stopped.
  AdvancePanel(Time::UnscaledDeltaTime());
  _continuations.RunDue();
}

void AdLocalService::ShouldTrackNetworkState(bool track) { Record(fmt::format("shouldTrackNetworkState({})", track)); }

void AdLocalService::Init(std::string_view appKey) {
  Record(fmt::format("init({})", appKey));
  // Later calls are logged but neither read the file again nor complete a second time.
  if (_initRequested) return;
  _initRequested = true;
  _settings = ReadSettings();
  Schedule(_settings.initializeDelay, [this] {
    // Set before the waiting functions run, so a load requested from one of them goes ahead at
    // once instead of joining the list again.
    _initialized = true;
    // Moved to a local first, so a function that adds to _afterInit cannot disturb the loop. With
    // the defaults, an interstitial requested before Init is ready about 0.5 seconds after it: 0.3
    // for Init and 0.2 for the load.
    auto waiting = std::move(_afterInit);
    _afterInit.clear();
    for (auto& run : waiting) run();
    StartRewardedLoad();
    if (Events().onInitializationCompleted) Events().onInitializationCompleted();
  });
}

// Only logged; no value is kept, so metadata does not change how the simulator behaves.
void AdLocalService::SetMetaData(std::string_view key, std::string_view value) {
  Record(fmt::format("setMetaData({}, {})", key, value));
}

void AdLocalService::SetAdaptersDebug(bool enabled) { Record(fmt::format("setAdaptersDebug({})", enabled)); }

void AdLocalService::ValidateIntegration() { Record("validateIntegration"); }

void AdLocalService::LoadInterstitial() {
  Record("loadInterstitial");
  // One load at a time, and a loaded ad stays until it is shown.
  if (_interstitial != LoadState::None) return;
  // Set at the call and not when the latency starts, so repeated calls made before Init completes
  // still give a single load.
  _interstitial = LoadState::Loading;
  WhenInitialized([this] {
    Schedule(_settings.loadLatency, [this] {
      if (_interstitial != LoadState::Loading) return;
      // The switches are read as the latency ends, so SetSettings during a load still decides its
      // outcome.
      if (LoadsFail()) {
        // Back to None before the event, so the handler can request the next load straight away.
        _interstitial = LoadState::None;
        if (Events().onInterstitialAdLoadFailed) Events().onInterstitialAdLoadFailed(LoadError());
        return;
      }
      // Success sends no event; IsInterstitialReady is how the game learns of it.
      _interstitial = LoadState::Loaded;
    });
  });
}

bool AdLocalService::IsInterstitialReady() const { return _interstitial == LoadState::Loaded; }

void AdLocalService::ShowInterstitial() {
  Record("showInterstitial");
  // One ad at a time: an open panel of either kind refuses the show. When both reasons hold,
  // showFailure decides the error code.
  if (_panel.kind != AdPanelInfo::Kind::None || !IsInterstitialReady() || _settings.showFailure) {
    const AdError error{_settings.showFailure ? AdError::Code::ShowFailed : AdError::Code::NotReady,
                        _settings.showFailure ? "show failure: the simulated ad could not be shown"
                                              : "no interstitial is ready, or an ad is already up"};
    // A simulated failure uses up the loaded ad, otherwise LoadInterstitial would return early and
    // no new load could start. An ad refused because another is up stays loaded.
    if (_settings.showFailure && IsInterstitialReady()) _interstitial = LoadState::None;
    Schedule(0.0, [this, error] {
      if (Events().onInterstitialAdShowFailed) Events().onInterstitialAdShowFailed(error);
    });
    return;
  }
  // Used up as it opens, so the game may load the next one while this is still on screen.
  _interstitial = LoadState::None;
  OpenPanel(AdPanelInfo::Kind::Interstitial);
  Schedule(0.0, [this] {
    if (Events().onInterstitialAdOpened) Events().onInterstitialAdOpened();
    if (Events().onInterstitialAdShowSucceeded) Events().onInterstitialAdShowSucceeded();
  });
}

// Runs when Init completes and when a rewarded video closes. A failure is silent and not retried;
// the video just stays unavailable.
void AdLocalService::StartRewardedLoad() {
  if (_rewarded != LoadState::None || LoadsFail()) return;
  _rewarded = LoadState::Loading;
  Schedule(_settings.loadLatency, [this] {
    if (_rewarded != LoadState::Loading) return;
    _rewarded = LoadsFail() ? LoadState::None : LoadState::Loaded;
  });
}

bool AdLocalService::IsRewardedVideoAvailable() const { return _rewarded == LoadState::Loaded; }

void AdLocalService::ShowRewardedVideo() {
  Record("showRewardedVideo");
  // Unlike an interstitial, a loaded video survives a simulated show failure, since the game has
  // no call to load another.
  if (_panel.kind != AdPanelInfo::Kind::None || !IsRewardedVideoAvailable() || _settings.showFailure) {
    const AdError error{_settings.showFailure ? AdError::Code::ShowFailed : AdError::Code::NotReady,
                        _settings.showFailure ? "show failure: the simulated video could not be shown"
                                              : "no rewarded video is available, or an ad is already up"};
    Schedule(0.0, [this, error] {
      if (Events().onRewardedVideoAdShowFailed) Events().onRewardedVideoAdShowFailed(error);
    });
    return;
  }
  // Unavailable from here until the load that ClosePanel starts has finished.
  _rewarded = LoadState::None;
  OpenPanel(AdPanelInfo::Kind::RewardedVideo);
}

void AdLocalService::LoadBanner(AdBannerSize size, AdBannerPosition position) {
  Record(
      fmt::format("loadBanner({}, {})", static_cast<int>(size), position == AdBannerPosition::Top ? "TOP" : "BOTTOM"));
  // Only the first request counts, so a later call cannot move the banner. The size is logged and
  // not used.
  if (_bannerRequested) return;
  _bannerRequested = true;
  _bannerPosition = position;
  WhenInitialized([this] {
    Schedule(_settings.loadLatency, [this] {
      if (LoadsFail()) {
        if (Events().onBannerAdLoadFailed) Events().onBannerAdLoadFailed(LoadError());
        return;
      }
      _bannerLoaded = true;
      _bannerDisplayed = true;  // a banner shows itself as it loads
      // Built before the event, so a handler that calls HideBanner acts on a banner that exists.
      BuildBanner();
      if (Events().onBannerAdLoaded) Events().onBannerAdLoaded();
    });
  });
}

void AdLocalService::DisplayBanner() {
  Record("displayBanner");
  if (!_bannerLoaded) return;
  _bannerDisplayed = true;
  BuildBanner();
}

void AdLocalService::HideBanner() {
  Record("hideBanner");
  // Has no effect before the load ends, because the load itself turns the banner on.
  if (!_bannerLoaded) return;
  _bannerDisplayed = false;
  BuildBanner();
}

void AdLocalService::OnApplicationPause(bool paused) { Record(fmt::format("onApplicationPause({})", paused)); }

// The fields must be complete before BuildPanel, which reads the kind and draws the first
// count-down text.
void AdLocalService::OpenPanel(AdPanelInfo::Kind kind) {
  _panel.kind = kind;
  _panel.secondsLeft =
      kind == AdPanelInfo::Kind::Interstitial ? _settings.interstitialSeconds : _settings.rewardedSeconds;
  _panel.rewardEarned = false;
  // No rounded-up time can equal -1, so the first RefreshPanel is sure to draw, even for an ad of
  // 0 seconds.
  _panel.shownSecond = -1;
  BuildPanel();
}

void AdLocalService::AdvancePanel(float deltaTime) {
  if (_panel.kind == AdPanelInfo::Kind::None) return;
  // Clamped so the end is exactly 0: with 0.01 seconds left, a step of 0.016 gives 0 and not
  // -0.006.
  _panel.secondsLeft = std::max(0.0f, _panel.secondsLeft - deltaTime);
  if (_panel.kind == AdPanelInfo::Kind::RewardedVideo && _panel.secondsLeft <= 0.0f && !_panel.rewardEarned &&
      !_settings.closeBeforeReward) {
    // The panel stays open at 0 until it is closed, and this flag keeps the reward from being
    // posted again on each later frame.
    _panel.rewardEarned = true;
    if (!_settings.rewardAfterClose)
      Schedule(0.0, [this] {
        if (Events().onRewardedVideoAdRewarded) Events().onRewardedVideoAdRewarded();
      });
  }
  RefreshPanel();
}

AdPanelInfo AdLocalService::ShownPanel() const {
  AdPanelInfo info;
  info.kind = _panel.kind;
  if (info.kind == AdPanelInfo::Kind::None) return info;
  info.secondsLeft = _panel.secondsLeft;
  // Worked out from the state instead of the node, so it holds without a world too.
  info.closeButtonShown = info.kind == AdPanelInfo::Kind::RewardedVideo || _panel.secondsLeft <= 0.0f;
  info.closeButtonScreenPoint = PanelCloseButtonScreenPoint();
  return info;
}

// The close button and callers in code share this path. It does not wait for the count-down, and a
// second call returns false without sending more events.
bool AdLocalService::CloseShownPanel() {
  if (_panel.kind == AdPanelInfo::Kind::None) return false;
  ClosePanel();
  return true;
}

void AdLocalService::ClosePanel() {
  // Both values are taken before the kind is cleared, as the events below depend on them.
  const AdPanelInfo::Kind kind = _panel.kind;
  const bool rewardAfterClose = _panel.rewardEarned && _settings.rewardAfterClose;
  _panel.kind = AdPanelInfo::Kind::None;
  DestroyPanel();
  if (kind == AdPanelInfo::Kind::Interstitial) {
    Schedule(0.0, [this] {
      if (Events().onInterstitialAdClosed) Events().onInterstitialAdClosed();
    });
    return;
  }
  // Posted before the late reward, which is due 0.2 seconds after it. Without rewardAfterClose an
  // earned reward was already posted when the count-down ended, so it comes ahead of this event.
  Schedule(0.0, [this] {
    if (Events().onRewardedVideoAdClosed) Events().onRewardedVideoAdClosed();
  });
  if (rewardAfterClose)
    Schedule(REWARD_AFTER_CLOSE_DELAY, [this] {
      if (Events().onRewardedVideoAdRewarded) Events().onRewardedVideoAdRewarded();
    });
  StartRewardedLoad();  // the next video loads as this one goes
}

}  // namespace Platform
