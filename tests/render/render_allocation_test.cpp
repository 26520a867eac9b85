// A battle frame's draw lists are built into buffers made once: after the first frames, building
// them again allocates nothing. Counted through the global allocator, which this file replaces
// for the render test program (nothing else is changed: it only counts).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQueue.h"
#include "support/RenderFigures.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Every replaceable form but the aligned ones (left to the library, which pairs them itself), so
// whatever allocates one way and frees another still meets malloc and free on both sides.
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

TEST(RenderAllocation, RebuildingTheDrawListsAllocatesNothing) {
  Platform::Engine engine{Platform::EngineConfig{.headless = true, .windowWidth = 720, .windowHeight = 1280}};
  Platform::Node* camNode = Platform::Node::Create("Camera");
  camNode->SetPosition({0, 1.7f, -3});
  auto* camera = camNode->AddComponent<Platform::Camera>();
  std::vector<TestSupport::Figure> figures;
  for (int i = 0; i < 40; ++i)
    figures.push_back(TestSupport::BuildFigure(nullptr, {(i % 8) * 1.4f - 5.0f, 0, 5.0f + (i / 8) * 3.0f},
                                               {0.9f, 0.5f, 0.2f, 1}, 0.025f));
  Platform::RenderQueue queue;
  for (int frame = 0; frame < 3; ++frame) {
    for (const auto& f : figures) f.Pose(0.3f * frame);
    queue.Build(*camera, Platform::LayerSelection::Scene);
  }
  const long before = g_allocations.load();
  for (int frame = 3; frame < 10; ++frame) {
    for (const auto& f : figures) f.Pose(0.3f * frame);  // everything moves: bounds are recomputed
    queue.Build(*camera, Platform::LayerSelection::Scene);
  }
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_GT(queue.VisibleCount(), 300u) << "the crowd is in view";
}

}  // namespace
