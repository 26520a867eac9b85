// Draw lists headless: what a camera sees, which layers each pass takes, and how a battle's crowd
// folds into a handful of instanced batches.
#include <gtest/gtest.h>

#include <set>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Render.h"
#include "platform/render/RenderQueue.h"
#include "support/RenderFigures.h"

namespace {

using Platform::LayerSelection;
using Platform::MeshRenderer;
using Platform::Node;
using Platform::PrimitiveType;

// Checks the draw lists a render queue builds from live scene nodes, and the order in which render
// passes run, on an engine without a window. The fixture installs the renderer and one camera at z
// = -30 looking towards +z. Each queue test places shapes, calls Build for one layer selection and
// reads back Batches and Instances, where a batch names ranges of the instance array. Build has to
// be called again after any change to nodes, materials or the culling mask, since the lists
// describe the scene as it was at the last call. The pass test goes through RunFrame instead.
class RenderQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Render::Install(_engine);
    Node* n = Node::Create("Camera");
    n->SetPosition({0, 2, -30});
    _camera = n->AddComponent<Platform::Camera>();
  }
  MeshRenderer* Shape(PrimitiveType type, const glm::vec3& pos, int layer = 0) {
    Node* n = Node::Create("Shape");
    n->SetPosition(pos);
    n->SetLayer(layer);
    auto* r = n->AddComponent<MeshRenderer>();
    r->SetMesh(Platform::Primitives::Get(type));
    return r;
  }
  void Build(LayerSelection sel = LayerSelection::Scene) { _queue.Build(*_camera, sel); }
  // Declared ahead of the queue, so the engine is built first and destroyed last.
  Platform::Engine _engine{Platform::EngineConfig{}};
  Platform::Camera* _camera = nullptr;
  Platform::RenderQueue _queue;
};

TEST_F(RenderQueueTest, CrowdOfFiguresFoldsIntoOneBatchPerMesh) {
  // Eight figures to a row, five rows: figure 39 stands at x = 7 * 1.5 - 5 = 5.5 and z = 5 + 4 * 2
  // = 13. The whole grid has to stay in view, or the exact counts below no longer hold.
  for (int i = 0; i < 40; ++i)
    TestSupport::BuildFigure(nullptr,
                             {static_cast<float>(i % 8) * 1.5f - 5.0f, 0, 5.0f + static_cast<float>(i / 8) * 2.0f},
                             {0.2f + 0.02f * static_cast<float>(i), 0.5f, 0.8f, 1}, i % 2 ? 0.025f : 0.0f);
  Build();
  // A figure has 12 parts, so 40 of them give 480 instances. This is an assertion because the
  // later counts mean nothing if part of the crowd was culled.
  ASSERT_EQ(_queue.VisibleCount(), 40u * TestSupport::Figure::PARTS);
  EXPECT_EQ(_queue.Batches().size(), 3u) << "boxes, spheres and capsules: one batch each, whatever the colours";
  uint32_t outlines = 0, bodies = 0;
  for (const auto& b : _queue.Batches()) {
    bodies += b.instanceCount;
    outlines += b.outlineCount;
    // The hull draw takes one unbroken range, so a batch must keep its outlined instances side by
    // side. An instance of a figure built with outline 0 inside that range would show up here with
    // params.x at 0.
    for (uint32_t k = 0; k < b.outlineCount; ++k)
      EXPECT_GT(_queue.Instances()[b.firstOutline + k].params.x, 0.0f) << "only outlined instances in the hull draw";
  }
  EXPECT_EQ(bodies, 480u);
  // Odd figures get the 0.025 outline: 20 figures of 12 parts each make 240.
  EXPECT_EQ(outlines, 240u) << "half the figures are outlined";
  EXPECT_EQ(_queue.Instances().size(), 480u) << "hulls reuse the bodies' instances";

  // The crowd's colours travel per instance: every shirt is there.
  std::set<float> shirts;
  // Red runs from 0.2 to 0.98 in steps of 0.02, a different value for each of the 40 figures.
  // Other parts may add reds of their own, hence at least 40 and not exactly 40.
  for (const auto& d : _queue.Instances()) shirts.insert(d.color.x);
  EXPECT_GE(shirts.size(), 40u);
}

TEST_F(RenderQueueTest, SmallOnScreenDrawsCoarserMeshes) {
  MeshRenderer* limb = Shape(PrimitiveType::Capsule, {0, 2, -25});
  const Platform::MeshPtr& high = limb->GetMesh();
  ASSERT_NE(high->LowDetail(), nullptr);
  ASSERT_NE(high->LowDetail()->LowDetail(), nullptr);
  EXPECT_LT(high->LowDetail()->TriangleCount(), high->TriangleCount());
  // From the camera at z = -30 the capsule's bounding sphere (2.45 across) spans about 400, 45 and
  // 20 pixels at these places.
  const struct {
    float z;
    const Platform::MeshPtr& expect;
    const char* what;
  } cases[] = {{-25, high, "close up: full detail"},
               {15, high->LowDetail(), "midfield: coarser"},
               {72, high->LowDetail()->LowDetail(), "far away: coarsest"}};
  // The camera is 5, 45 and 102 units away in turn, and size on screen falls in proportion: 400
  // pixels at 5 units is about 2000 / 45 = 44 at the second place and 2000 / 102 = 20 at the
  // third. The renderer keeps its mesh throughout; the coarser one appears in the batch alone.
  for (const auto& c : cases) {
    limb->GetNode()->SetPosition({0, 2, c.z});
    Build();
    ASSERT_EQ(_queue.Batches().size(), 1u);
    EXPECT_EQ(_queue.Batches()[0].mesh, c.expect) << c.what;
  }
  EXPECT_EQ(Platform::Primitives::Get(PrimitiveType::Box)->LowDetail(), nullptr) << "a box has nothing to spare";
}

TEST_F(RenderQueueTest, WhatEachCameraAndPassTakes) {
  MeshRenderer* ahead = Shape(PrimitiveType::Box, {0, 2, 0});
  MeshRenderer* behind = Shape(PrimitiveType::Box, {0, 2, -40});
  MeshRenderer* far = Shape(PrimitiveType::Box, {0, 2, 2000});
  MeshRenderer* enemy = Shape(PrimitiveType::Box, {1, 2, 0}, 13);
  MeshRenderer* preview = Shape(PrimitiveType::Sphere, {0, 2, 0}, Platform::Render::MODEL_OVER_UI_LAYER);
  MeshRenderer* hidden = Shape(PrimitiveType::Box, {-1, 2, 0});
  MeshRenderer* inactive = Shape(PrimitiveType::Box, {-2, 2, 0});
  MeshRenderer* faded = Shape(PrimitiveType::Box, {2, 2, 0});
  MeshRenderer* ghost = Shape(PrimitiveType::Box, {3, 2, 0});
  MeshRenderer* meshless = Shape(PrimitiveType::Box, {0, 1, 0});
  hidden->SetEnabled(false);
  inactive->GetNode()->SetActive(false);
  // Alpha 0 drops a shape from the lists, while alpha 0.5 keeps it in a transparent batch. The
  // solid boxes stay solid only if each renderer has a material of its own.
  faded->GetMaterial()->SetColor("_Color", {1, 1, 1, 0});
  ghost->GetMaterial()->SetColor("_Color", {1, 1, 1, 0.5f});
  meshless->SetMesh(nullptr);
  (void)behind;
  (void)far;

  // Finds a renderer by its world matrix, as instances carry no link back to their node. Shapes at
  // the same place look alike to it: ahead and preview share (0, 2, 0), so the batch and instance
  // counts are needed beside it.
  auto visible = [&](const MeshRenderer* r) {
    for (const auto& b : _queue.Batches())
      for (uint32_t k = 0; k < b.instanceCount; ++k)
        if (_queue.Instances()[b.firstInstance + k].model == r->GetNode()->LocalToWorldMatrix() &&
            r->GetNode()->Position() == glm::vec3(_queue.Instances()[b.firstInstance + k].model[3]))
          return true;
    return false;
  };
  Build();
  EXPECT_TRUE(visible(ahead));
  EXPECT_TRUE(visible(enemy));
  EXPECT_TRUE(visible(ghost));
  EXPECT_EQ(_queue.VisibleCount(), 3u)
      << "behind, past the far plane, over-UI, disabled, inactive, invisible, meshless: out";
  ASSERT_EQ(_queue.Batches().size(), 2u);
  EXPECT_FALSE(_queue.Batches()[0].transparent);
  EXPECT_TRUE(_queue.Batches()[1].transparent) << "see-through boxes batch apart, after the solid ones";

  _camera->SetCullingMask(Platform::Camera::ALL_LAYERS & ~(1u << 13));
  Build();
  EXPECT_FALSE(visible(enemy)) << "the culling mask hides the layer";

  Build(LayerSelection::OverUi);
  ASSERT_EQ(_queue.VisibleCount(), 1u);
  EXPECT_TRUE(visible(preview)) << "the over-UI pass takes only its layer";
  // A layer must pass both the selection and the camera's mask: with its bit cleared here, even
  // the pass made for that layer comes out empty.
  _camera->SetCullingMask(~(1u << Platform::Render::MODEL_OVER_UI_LAYER));
  Build(LayerSelection::OverUi);
  EXPECT_EQ(_queue.VisibleCount(), 0u);

  // Destroying a renderer takes it off every list at once.
  _camera->SetCullingMask(Platform::Camera::ALL_LAYERS);
  // With the full mask back, enemy counts again, so enemy and ghost are the two left.
  Platform::DestroyImmediate(ahead->GetNode());
  Build();
  EXPECT_EQ(_queue.VisibleCount(), 2u);
}

TEST_F(RenderQueueTest, HeadlessPassesRunInOrderWithTheMainCamera) {
  std::vector<int> ran;
  // Registered first but expected last, since the order number decides. The fixture never calls
  // SetMain, so its only camera is expected to serve as the main one. The callbacks hold ran by
  // reference and two stay registered, so no frame may run once the test body has ended.
  Platform::Render::AddPass(100, [&](const Platform::Render::RenderContext& ctx) {
    ran.push_back(100);
    EXPECT_FALSE(ctx.gl);
    EXPECT_EQ(ctx.camera, _camera);
    EXPECT_EQ(ctx.cameraPosition, glm::vec3(0, 2, -30));
    EXPECT_EQ(ctx.viewProjection, _camera->ViewProjectionMatrix());
  });
  Platform::Render::AddPass(50, [&](const Platform::Render::RenderContext&) { ran.push_back(50); });
  // Shares order 50 with the pass before it and records 51 to tell them apart: equal orders run as
  // they were added.
  const int late = Platform::Render::AddPass(50, [&](const Platform::Render::RenderContext&) { ran.push_back(51); });
  _engine.RunFrame();
  EXPECT_EQ(ran, (std::vector<int>{50, 51, 100}));
  Platform::Render::RemovePass(late);
  ran.clear();
  _engine.RunFrame();
  EXPECT_EQ(ran, (std::vector<int>{50, 100}));
  EXPECT_FALSE(Platform::Render::IsGlBackend());
  EXPECT_EQ(Platform::Render::Stats().drawCalls, 0) << "the null backend draws nothing";
}

}  // namespace
