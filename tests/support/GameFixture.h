#pragma once
// A headless engine with every backend and component type, a fresh data folder and the shipped
// assets, and a seeded random generator: the ground for tests that run real game scenes.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/GameComponents.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/random/Random.h"
#include "support/TempDataDir.h"

namespace TestSupport {

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    Platform::InstallBackends(_engine);
    Platform::RegisterEngineComponents();
    Project::RegisterGameComponents();
    // The game seeds its one generator from the clock; a test plays the same game every run.
    Platform::Random::InitState(1);
    // The local ad network's switches, as a developer's data folder has them: its defaults.
    std::ofstream(_dataDir.Dir() / "ad_simulator.json") << "{}";
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) _engine.RunFrame();
  }
  template <class Pred>
  bool RunUntil(Pred pred, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      _engine.RunFrame();
    }
    return pred();
  }

  TempDataDir _dataDir;
  Platform::Engine _engine{Platform::EngineConfig{}};
};

}  // namespace TestSupport
