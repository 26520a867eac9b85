#pragma once
// A headless engine with the local remote-configuration service in a data folder of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "data/remote/FirebaseController.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Network.h"
#include "platform/sdk/RemoteConfigLocalService.h"
#include "platform/storage/DataDirectory.h"
#include "platform/time/Time.h"
#include "support/TempDirectory.h"

namespace RemoteConfigTestSupport {

// Owns frame routines for the tests, as the boot scene does in the game.
class RoutineHost : public Platform::Component {};

class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::DataDirectory::SetPath(_dir.Path());
    _engine = std::make_unique<Platform::Engine>(Platform::EngineConfig{});
    _engine->GetWorld().CreateScene("Boot");
    InstallFreshService();
  }
  void TearDown() override {
    Platform::Network::SetReachabilityOverride(std::nullopt);
    Platform::RemoteConfigService::SetInstance(nullptr);
    _engine.reset();
    Platform::DataDirectory::SetPath("");
  }

  // A new service, as after a restart of the application.
  void InstallFreshService() {
    auto local = std::make_unique<Platform::RemoteConfigLocalService>();
    _service = local.get();
    Platform::RemoteConfigService::SetInstance(std::move(local));
  }

  void WriteServerValues(const std::string& json) {
    std::ofstream(_dir.File(std::string(Platform::RemoteConfigLocalService::SERVER_VALUES_FILE_NAME))) << json;
  }

  Project::FirebaseController* CreateController() {
    Platform::Node* node = Platform::Node::Create("Firebase");
    return node->AddComponent<Project::FirebaseController>();
  }

  RoutineHost* Host() {
    if (!_host) _host = Platform::Node::Create("Boot")->AddComponent<RoutineHost>();
    return _host;
  }

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) _engine->RunFrame();
  }
  // Runs frames until seconds of frame time have passed.
  void RunFor(double seconds) {
    const double end = Platform::Time::TimeSinceStart() + seconds;
    while (Platform::Time::TimeSinceStart() < end) _engine->RunFrame();
  }
  // Runs the boot's wait and returns the frame time at which it ended (or -1 past maxSeconds).
  double TimeWhenWaitEnds(float timeout, double maxSeconds = 5.0) {
    const double start = Platform::Time::TimeSinceStart();
    auto handle = Host()->StartRoutine(Project::FirebaseController::WaitForRemoteConfigInitialized(timeout));
    while (handle.IsRunning()) {
      if (Platform::Time::TimeSinceStart() - start > maxSeconds) return -1.0;
      _engine->RunFrame();
    }
    return Platform::Time::TimeSinceStart() - start;
  }

  TestSupport::TempDirectory _dir;
  std::unique_ptr<Platform::Engine> _engine;
  Platform::RemoteConfigLocalService* _service = nullptr;
  RoutineHost* _host = nullptr;
};

}  // namespace RemoteConfigTestSupport
