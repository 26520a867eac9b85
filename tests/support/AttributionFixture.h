/*
 * Installs a local attribution service for the whole process, lets a test run engine frames, and
 * reads back the activations the service logged to disk. Setup and teardown pair up, so no service
 * or queued task passes to the next test.
 */
#pragma once
// A headless world with the local attribution SDKs writing into a data folder of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/sdk/AttributionLocalService.h"
#include "platform/sdk/SdkTaskQueue.h"
#include "support/JsonLines.h"
#include "support/TempDataDir.h"

namespace AttributionTest {

class AttributionFixture : public ::testing::Test {
 protected:
  AttributionFixture() {
    _engine.GetWorld().CreateScene("Boot");
    auto service = std::make_unique<Platform::AttributionLocalService>();
    // Taken before the move empties the unique_ptr; the pointer is only good while this service
    // stays installed.
    _service = service.get();
    Platform::AttributionService::SetInstance(std::move(service));
  }
  ~AttributionFixture() override {
    // This body runs before the members are destroyed, so the engine and data folder still exist
    // here.
    Platform::AttributionService::SetInstance(nullptr);
    Platform::SdkTaskQueue::Clear();
  }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) _engine.RunFrame();
  }
  // "sdk/event" for every activation written down so far.
  std::vector<std::string> Activations() const {
    std::vector<std::string> out;
    for (const auto& line : TestSupport::ReadJsonLines(_service->Log().Path()))
      out.push_back(line["sdk"].get<std::string>() + "/" + line["event"].get<std::string>());
    return out;
  }

  // Declared first, so the folder exists before the engine and outlives it.
  TestSupport::TempDataDir _data;
  Platform::Engine _engine{Platform::EngineConfig{}};
  Platform::AttributionLocalService* _service = nullptr;
};

}  // namespace AttributionTest
