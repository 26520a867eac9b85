// A battle frame's draw lists are built into buffers made once: after the first frames, building
// them again allocates nothing. Counted through the global allocator, which this file replaces
// for the render test program (nothing else is changed: it only counts).
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQueue.h"
#include "support/RenderFigures.h"
#include "support/CountingAllocator.h"

namespace {

TEST(RenderAllocation, RebuildingTheDrawListsAllocatesNothing) {
  Platform::Engine engine{Platform::EngineConfig{.headless = true, .windowWidth = 720, .windowHeight = 1280}};
  Platform::Node* camNode = Platform::Node::Create("Camera");
  camNode->SetPosition({0, 1.7f, -3});
  auto* camera = camNode->AddComponent<Platform::Camera>();
  std::vector<TestSupport::Figure> figures;
  for (int i = 0; i < 40; ++i)
    figures.push_back(TestSupport::BuildFigure(nullptr, {static_cast<float>(i % 8) * 1.4f - 5.0f, 0, 5.0f + static_cast<float>(i / 8) * 3.0f},
                                               {0.9f, 0.5f, 0.2f, 1}, 0.025f));
  Platform::RenderQueue queue;
  for (int frame = 0; frame < 3; ++frame) {
    for (const auto& f : figures) f.Pose(0.3f * static_cast<float>(frame));
    queue.Build(*camera, Platform::LayerSelection::Scene);
  }
  const long long before = TestSupport::AllocationCount();
  for (int frame = 3; frame < 10; ++frame) {
    for (const auto& f : figures) f.Pose(0.3f * static_cast<float>(frame));  // everything moves: bounds are recomputed
    queue.Build(*camera, Platform::LayerSelection::Scene);
  }
  EXPECT_EQ(TestSupport::AllocationCount() - before, 0);
  EXPECT_GT(queue.VisibleCount(), 300u) << "the crowd is in view";
}

}  // namespace
