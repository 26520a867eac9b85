// The physics work of one battle frame: 16 catch rays and 45 outline sphere sweeps against a stage of
// 200 colliders on several layers, and one fixed step with 60 dynamic bodies tumbling on that stage.
// Heap allocations per frame are counted (operator new), since the battle's hot paths must make none.
#include <benchmark/benchmark.h>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Platform::Node;

// Dealt out by i % 5 over the 199 props: the first four entries get 40 props each and the last
// gets 39.
constexpr int LAYERS[] = {0, 11, 12, 13, 17};

// 200 colliders in a 20 x 40 area in front of the camera: a third each boxes, spheres and capsules.
void BuildStage() {
  // Centred at y = -0.5 with height 1, so its top lies at y = 0, the lowest height at which a prop
  // is centred. It is the 200th collider.
  Node* ground = Node::Create("Ground");
  ground->SetPosition({0, -0.5f, 20});
  ground->AddComponent<Platform::BoxCollider>()->SetSize({40, 1, 60});
  for (int i = 0; i < 199; ++i) {
    Node* n = Node::Create("Prop");
    n->SetLayer(LAYERS[i % 5]);
    // The values inside the braces are drawn left to right, so a given seed always produces the
    // same layout. Callers must seed the generator before building the stage.
    n->SetPosition({Platform::Random::Range(-10.0f, 10.0f), Platform::Random::Range(0.0f, 4.0f),
                    Platform::Random::Range(2.0f, 42.0f)});
    n->SetEulerAngles({0, Platform::Random::Range(0.0f, 360.0f), 0});
    // Shape goes by i % 3 and layer by i % 5; as 3 and 5 share no factor, each run of 15 props
    // holds every pair of shape and layer once.
    switch (i % 3) {
      case 0: n->AddComponent<Platform::BoxCollider>()->SetSize({0.6f, 1.8f, 0.4f}); break;
      case 1: n->AddComponent<Platform::SphereCollider>()->SetRadius(0.3f); break;
      default: {
        auto* c = n->AddComponent<Platform::CapsuleCollider>();
        c->SetRadius(0.15f);
        c->SetHeight(0.8f);
        break;
      }
    }
  }
}

// The hit buffers are members, reused by each query, so a frame needs no storage of its own. Later
// queries overwrite earlier hits; only the counts are kept.
struct Probes {
  Platform::RaycastHit catchHits[16];
  Platform::RaycastHit outlineHits[32];
  Platform::Ray rays[45];
  Probes() {
    // A fan of 9 columns by 5 rows from eye height. Ray 0 points to (-0.4, -0.2, 1), ray 22
    // straight ahead to (0, 0, 1) and ray 44 to (0.4, 0.2, 1).
    for (int i = 0; i < 45; ++i) {
      const float x = -0.4f + 0.8f * static_cast<float>(i % 9) / 8.0f;
      const float y = -0.2f + 0.4f * static_cast<float>(i / 9) / 4.0f;
      rays[i] = Platform::Ray({0, 1.5f, 0}, {x, y, 1});
    }
  }
  int Frame() {
    int found = 0;
    // Uses the first 16 rays, which all point slightly downward, with reach growing from 3 units
    // to 33.
    for (int i = 0; i < 16; ++i)
      found += Platform::Physics::RaycastNonAlloc(rays[i], catchHits, 16, 3.0f + static_cast<float>(i) * 2.0f);
    // The mask has only bit 13 set, so these sweeps consider just the props on layer 13.
    for (int i = 0; i < 45; ++i)
      found += Platform::Physics::SphereCastNonAlloc(rays[i].origin, 0.1f, rays[i].direction, outlineHits, 32, 50.0f,
                                                     1 << 13);
    return found;
  }
};

void BM_QueriesPerFrame(benchmark::State& state) {
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::Physics::Install(engine);
  // A fixed seed, set before the stage is built, keeps the hit counts comparable between runs.
  Platform::Random::InitState(7);
  BuildStage();
  engine.RunFrame();
  Probes probes;
  // One unmeasured pass, so that anything allocated on first use falls before the count starts.
  probes.Frame();
  const long long before = TestSupport::AllocationCount();
  long long frames = 0;
  int found = 0;
  for (auto _ : state) {
    found += probes.Frame();
    ++frames;
  }
  benchmark::DoNotOptimize(found);
  state.counters["allocs_per_frame"] =
      static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["hits_per_frame"] = static_cast<double>(found) / static_cast<double>(frames);
}
BENCHMARK(BM_QueriesPerFrame)->Unit(benchmark::kMicrosecond);

void BM_FixedStepWith60Bodies(benchmark::State& state) {
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::Physics::Install(engine);
  Platform::Random::InitState(11);
  BuildStage();
  std::vector<Platform::Rigidbody*> bodies;
  for (int i = 0; i < 60; ++i) {
    Node* n = Node::Create("Body");
    n->SetPosition({Platform::Random::Range(-8.0f, 8.0f), Platform::Random::Range(5.0f, 15.0f),
                    Platform::Random::Range(4.0f, 40.0f)});
    // Odd bodies are boxes and even ones spheres, 30 of each.
    if (i % 2)
      n->AddComponent<Platform::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    else
      n->AddComponent<Platform::SphereCollider>()->SetRadius(0.3f);
    bodies.push_back(n->AddComponent<Platform::Rigidbody>());
  }
  engine.StepPhysics(Platform::Time::FIXED_DELTA_TIME);
  // Incremented before the test, so the first push comes on the 50th timed step; a run shorter
  // than that has none.
  int step = 0;
  const long long before = TestSupport::AllocationCount();
  long long steps = 0;
  for (auto _ : state) {
    // Keep them awake and tumbling: a falling crowd is the expensive case.
    if (++step % 50 == 0)
      for (Platform::Rigidbody* rb : bodies) rb->AddForce({0, 9.0f, 0}, Platform::ForceMode::VelocityChange);
    // Steps physics directly instead of running a whole frame, which keeps other per-frame work
    // out of the figure.
    engine.StepPhysics(Platform::Time::FIXED_DELTA_TIME);
    ++steps;
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(steps);
}
BENCHMARK(BM_FixedStepWith60Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
