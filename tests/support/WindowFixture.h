#pragma once
// A real window on the virtual display, with the shipped assets and every component type: the ground
// of the contact sheets. Without a display (or a window) the test is skipped, not failed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/GameComponents.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/render/Models.h"
#include "platform/resources/Resources.h"

namespace TestSupport {

class WindowFixture : public ::testing::Test {
 protected:
  WindowFixture(int width, int height) : _width(width), _height(height) {}

  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    _engine = std::make_unique<Platform::Engine>(
        Platform::EngineConfig{.headless = false, .windowWidth = _width, .windowHeight = _height, .paceFrames = false});
    if (_engine->Headless()) GTEST_SKIP() << "no window: " << _engine->WindowError();
    Platform::Resources::InitDefaultRoots(CT_TEST_BINARY_DIR);
    Platform::InstallBackends(*_engine);
    Platform::RegisterEngineComponents();
    Project::RegisterGameComponents();
    // Models are cached per process; a sheet builds from the files as they are now.
    Platform::Models::ClearCache();
  }
  void TearDown() override { Platform::Models::ClearCache(); }

  std::unique_ptr<Platform::Engine> _engine;

 private:
  int _width;
  int _height;
};

}  // namespace TestSupport
