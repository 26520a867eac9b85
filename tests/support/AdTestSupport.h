#pragma once
// A headless engine with an ad SDK of the test's choosing in a data folder of its own: the local
// simulator, or a scripted SDK whose events the test raises by hand (twice, late, out of order).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/sdk/AdLocalService.h"
#include "platform/storage/DataDirectory.h"
#include "platform/time/Time.h"
#include "services/Banner.h"
#include "services/IronSourceController.h"
#include "support/TempDirectory.h"

namespace AdTestSupport {

using Vorn::Extensions::IronSourceWrapper_7_1::Banner;
using Vorn::Extensions::IronSourceWrapper_7_1::IronSourceController;

// An SDK that does only what the test says: readiness is a flag, events come when raised.
class ScriptedAdService final : public Platform::AdService {
 public:
  bool interstitialReady = true;
  bool rewardedAvailable = true;
  std::vector<std::string> calls;

  void ShouldTrackNetworkState(bool) override { calls.push_back("shouldTrackNetworkState"); }
  void Init(std::string_view) override { calls.push_back("init"); }
  void SetMetaData(std::string_view key, std::string_view value) override {
    calls.push_back("setMetaData " + std::string(key) + "=" + std::string(value));
  }
  void SetAdaptersDebug(bool) override { calls.push_back("setAdaptersDebug"); }
  void ValidateIntegration() override { calls.push_back("validateIntegration"); }
  void LoadInterstitial() override { calls.push_back("loadInterstitial"); }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial() override { calls.push_back("showInterstitial"); }
  bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
  void ShowRewardedVideo() override { calls.push_back("showRewardedVideo"); }
  void LoadBanner(Platform::AdBannerSize, Platform::AdBannerPosition) override { calls.push_back("loadBanner"); }
  void DisplayBanner() override { calls.push_back("displayBanner"); }
  void HideBanner() override { calls.push_back("hideBanner"); }
  void OnApplicationPause(bool) override { calls.push_back("onApplicationPause"); }
  void RunMainThreadContinuations() override {}

  // Raises an event as the SDK would, when someone subscribed to it.
  template <class Slot, class... Args>
  void Raise(Slot Platform::AdEvents::*slot, Args&&... args) {
    if (const auto& handler = Events().*slot) handler(std::forward<Args>(args)...);
  }
  size_t Count(const std::string& call) const {
    size_t n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }
};

// Owns frame routines for the tests, as the boot scene does in the game.
class RoutineHost : public Platform::Component {};

class AdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::DataDirectory::SetPath(_dir.Path());
    _engine = std::make_unique<Platform::Engine>(Platform::EngineConfig{});
    _engine->GetWorld().SetActiveScene(_engine->GetWorld().CreateScene("Boot"));
  }
  void TearDown() override {
    Platform::AdService::SetInstance(nullptr);
    _engine.reset();
    Platform::DataDirectory::SetPath("");
  }

  Platform::AdLocalService& UseSimulator() {
    auto local = std::make_unique<Platform::AdLocalService>();
    Platform::AdLocalService& service = *local;
    Platform::AdService::SetInstance(std::move(local));
    return service;
  }
  ScriptedAdService& UseScripted() {
    auto scripted = std::make_unique<ScriptedAdService>();
    ScriptedAdService& service = *scripted;
    Platform::AdService::SetInstance(std::move(scripted));
    return service;
  }
  void WriteSwitches(const std::string& json) {
    std::ofstream(_dir.File(std::string(Platform::AdLocalService::SETTINGS_FILE_NAME))) << json;
  }

  // A controller with a banner, as the boot scene carries them; it initialises when it starts.
  IronSourceController* CreateController(bool initializeOnStart = true) {
    Platform::Node* node = Platform::Node::Create("IronSourceController");
    auto* controller = node->AddComponent<IronSourceController>();
    controller->SetInitializeOnStart(initializeOnStart);
    controller->SetBanner(Platform::Node::Create("Banner", node)->AddComponent<Banner>());
    return controller;
  }

  RoutineHost* Host() {
    if (!_host.Get()) _host = Platform::Node::Create("Host")->AddComponent<RoutineHost>();
    return _host.Get();
  }

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) _engine->RunFrame();
  }
  void RunFor(double seconds) {
    const double end = Platform::Time::UnscaledTimeSinceStart() + seconds;
    while (Platform::Time::UnscaledTimeSinceStart() < end - 1e-9) _engine->RunFrame();
  }
  template <class Pred>
  bool RunUntil(Pred pred, double maxSeconds = 10.0) {
    const double end = Platform::Time::UnscaledTimeSinceStart() + maxSeconds;
    while (!pred()) {
      if (Platform::Time::UnscaledTimeSinceStart() > end) return false;
      _engine->RunFrame();
    }
    return true;
  }

  TestSupport::TempDirectory _dir;
  std::unique_ptr<Platform::Engine> _engine;
  Platform::Ref<RoutineHost> _host;
};

}  // namespace AdTestSupport
