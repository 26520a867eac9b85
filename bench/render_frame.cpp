// A battle's frame on this machine's GL: a 720 x 1280 window (Xvfb and llvmpipe here) showing 40
// outlined figures of 12 parts, 30 flying weapons and a floor, everything moving every frame.
// Reports frames per second (take the median of the repetitions) and draw calls per frame; a
// second benchmark times building the draw lists alone, headless.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_render_frame
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Render.h"
#include "platform/render/RenderQueue.h"
#include "tests/support/RenderFigures.h"

namespace {

using Platform::Node;
using Platform::PrimitiveType;

constexpr int WIDTH = 720, HEIGHT = 1280;
constexpr int FIGURES = 40, FLYING = 30;
constexpr float OUTLINE = 0.025f;

// What a full battle frame adds on top of the 3-D scene (particle trails, the HUD) hooks in here:
// build runs once after the scene exists, animate every frame with the time.
struct SceneExtra {
  std::function<void(Platform::Engine&, Node* stage)> build;
  std::function<void(float time)> animate;
};
std::vector<SceneExtra>& Extras() {
  static std::vector<SceneExtra> extras;
  return extras;
}

struct Battle {
  Node* stage = nullptr;
  Platform::Camera* camera = nullptr;
  std::vector<TestSupport::Figure> figures;
  std::vector<Node*> flying;

  void Build(Platform::Engine& engine) {
    stage = Node::Create("Stage");
    Node* cam = Node::Create("Camera", stage);
    cam->SetPosition({0, 1.7f, -3});
    cam->SetEulerAngles({8, 0, 0});
    camera = cam->AddComponent<Platform::Camera>();
    camera->SetBackgroundColor({0.45f, 0.75f, 0.98f, 1});
    camera->SetMain(true);
    Node* sun = Node::Create("Sun", stage);
    sun->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Platform::Light>();

    Node* floor = Node::Create("Floor", stage);
    floor->SetPosition({0, 0, 15});
    floor->SetLocalScale({4, 1, 4});
    auto* fr = floor->AddComponent<Platform::MeshRenderer>();
    fr->SetMesh(Platform::Primitives::Get(PrimitiveType::Plane));
    fr->GetMaterial()->SetColor("_Color", {0.55f, 0.85f, 0.4f, 1});

    const Platform::Color shirts[] = {{0.95f, 0.45f, 0.2f, 1}, {0.3f, 0.7f, 0.95f, 1}, {0.95f, 0.85f, 0.25f, 1},
                                      {0.6f, 0.4f, 0.9f, 1},   {0.4f, 0.85f, 0.45f, 1}, {0.95f, 0.4f, 0.6f, 1}};
    for (int i = 0; i < FIGURES; ++i) {
      const int row = i / 8, col = i % 8;
      const glm::vec3 at((col - 3.5f) * 1.4f + (row % 2) * 0.7f, 0, 5.0f + row * 3.0f);
      figures.push_back(TestSupport::BuildFigure(stage, at, shirts[i % 6], OUTLINE));
    }
    for (int i = 0; i < FLYING; ++i) {
      Node* spear = Node::Create("Spear", stage);
      TestSupport::AddPart(spear, "Shaft", PrimitiveType::Cylinder, {0, 0, 0}, {0.06f, 0.5f, 0.06f}, {0.6f, 0.4f, 0.2f, 1}, OUTLINE);
      TestSupport::AddPart(spear, "Tip", PrimitiveType::Cone, {0, 0.6f, 0}, {0.15f, 0.25f, 0.15f}, {0.8f, 0.8f, 0.85f, 1}, OUTLINE);
      flying.push_back(spear);
    }
    for (auto& extra : Extras())
      if (extra.build) extra.build(engine, stage);
  }

  void Animate(float t) {
    for (size_t i = 0; i < figures.size(); ++i) figures[i].Pose(t * 6.0f + static_cast<float>(i));
    for (size_t i = 0; i < flying.size(); ++i) {
      const float k = static_cast<float>(i);
      const float along = std::fmod(t * 6.0f + k * 0.7f, 18.0f);
      flying[i]->SetPosition({std::sin(k * 1.3f) * 3.0f, 1.2f + std::cos(k) * 0.8f, 20.0f - along});
      flying[i]->SetEulerAngles({90.0f + t * 400.0f + k * 20.0f, k * 12.0f, 0});
    }
    for (auto& extra : Extras())
      if (extra.animate) extra.animate(t);
  }
};

void BM_BattleFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  Platform::Engine engine(Platform::EngineConfig{.headless = false, .windowWidth = WIDTH, .windowHeight = HEIGHT});
  if (engine.Headless()) {
    state.SkipWithError("no window");
    return;
  }
  Platform::Render::Install(engine);
  Battle battle;
  battle.Build(engine);
  float t = 0.0f;
  for (int i = 0; i < 10; ++i) {  // warm-up: buffers reach their size, shaders are compiled
    battle.Animate(t += 1.0f / 60.0f);
    engine.RunFrame();
  }
  int64_t drawCalls = 0, triangles = 0;
  for (auto _ : state) {
    battle.Animate(t += 1.0f / 60.0f);
    engine.RunFrame();
    drawCalls += Platform::Render::Stats().drawCalls;
    triangles += Platform::Render::Stats().triangles;
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
  state.counters["triangles"] = static_cast<double>(triangles) / frames;
  state.counters["renderers"] = static_cast<double>(Platform::MeshRenderer::Active().size());
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)->UseRealTime();

// The CPU side alone: culling, batching and filling the instance stream for the same crowd.
void BM_BuildDrawList(benchmark::State& state) {
  Platform::Engine engine(Platform::EngineConfig{.headless = true, .windowWidth = WIDTH, .windowHeight = HEIGHT});
  Battle battle;
  battle.Build(engine);
  Platform::RenderQueue queue;
  float t = 0.0f;
  for (auto _ : state) {
    battle.Animate(t += 1.0f / 60.0f);
    queue.Build(*battle.camera, Platform::LayerSelection::Scene);
    benchmark::DoNotOptimize(queue.Instances().data());
  }
  state.counters["batches"] = static_cast<double>(queue.Batches().size());
  state.counters["instances"] = static_cast<double>(queue.Instances().size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
