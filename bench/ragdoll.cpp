// Twelve beaten enemies falling at once, as when a bomb clears a crowded section: the physics time of
// one fixed step while their ragdolls (eleven jointed limbs each) tumble onto the ground. Every 90
// steps the crowd is built again, untimed, so the expensive part (the fall) is what is measured.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "bench/BenchGame.h"
#include "data/IngameRule.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "platform/time/Time.h"
#include "stage/Character.h"
#include "tests/support/CountingAllocator.h"

namespace {

constexpr int CROWD = 12;
constexpr int STEPS_PER_FALL = 90;
constexpr const char* TEMPLATES[] = {"Enemy_001", "Enemy_002", "Enemy_003", "Enemy_006", "Enemy_008", "Enemy_009",
                                     "Enemy_010", "Enemy_011", "Enemy_012", "Enemy_004", "Enemy_005", "Enemy_002"};

using Bench::AssetDir;

// Three rows of four, a metre and a half apart, each struck down by a lethal hit.
std::vector<Platform::Node*> BuildCrowd(Platform::Engine& engine) {
  std::vector<Platform::Node*> crowd;
  for (int i = 0; i < CROWD; ++i) {
    Platform::Node* n = Platform::Templates::Instantiate(std::string("Ingame/Characters/") + TEMPLATES[i]);
    if (!n) continue;
    n->SetPosition({static_cast<float>(i % 4) * 1.5f - 2.25f, 0.0f, 6.0f + static_cast<float>(i / 4) * 1.5f});
    n->SetEulerAngles({0, 180, 0});
    auto* c = n->GetComponent<Project::Character>();
    c->Initialize();
    c->SetKinematic(true);
    crowd.push_back(n);
  }
  engine.StepPhysics(Platform::Time::FIXED_DELTA_TIME);
  for (Platform::Node* n : crowd) {
    auto* c = n->GetComponent<Project::Character>();
    c->ChangeToRagdoll();
    c->AddForce(Project::IngameRule::COUNTER_BEAT_IMPULSE_FORCE, Platform::ForceMode::Impulse, true);
  }
  return crowd;
}

void BM_TwelveRagdollsFalling(benchmark::State& state) {
  Platform::Resources::SetAssetRoots({AssetDir()});
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::InstallBackends(engine);
  Platform::RegisterEngineComponents();
  Project::RegisterGameComponents();
  Platform::Node* ground = Platform::Node::Create("Ground");
  ground->SetPosition({0, -0.5f, 8});
  ground->AddComponent<Platform::BoxCollider>()->SetSize({30, 1, 30});

  std::vector<Platform::Node*> crowd = BuildCrowd(engine);
  if (crowd.size() != CROWD) {
    state.SkipWithError("the enemy templates did not build");
    return;
  }
  int step = 0;
  long long steps = 0, allocations = 0;
  for (auto _ : state) {
    if (++step % STEPS_PER_FALL == 0) {
      state.PauseTiming();
      for (Platform::Node* n : crowd) Platform::DestroyImmediate(n);
      crowd = BuildCrowd(engine);
      state.ResumeTiming();
    }
    const long long before = TestSupport::AllocationCount();
    engine.StepPhysics(Platform::Time::FIXED_DELTA_TIME);
    allocations += TestSupport::AllocationCount() - before;
    ++steps;
  }
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
  state.counters["bodies"] = static_cast<double>(CROWD * 11);
}
BENCHMARK(BM_TwelveRagdollsFalling)->Unit(benchmark::kMicrosecond);

// The same crowd five seconds later, lying on the ground: what the beaten cost for the rest of the
// section. Bodies that have come to rest should sleep and cost next to nothing.
void BM_TwelveRagdollsAtRest(benchmark::State& state) {
  Platform::Resources::SetAssetRoots({AssetDir()});
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::InstallBackends(engine);
  Platform::RegisterEngineComponents();
  Project::RegisterGameComponents();
  Platform::Node* ground = Platform::Node::Create("Ground");
  ground->SetPosition({0, -0.5f, 8});
  ground->AddComponent<Platform::BoxCollider>()->SetSize({30, 1, 30});
  std::vector<Platform::Node*> crowd = BuildCrowd(engine);
  if (crowd.size() != CROWD) {
    state.SkipWithError("the enemy templates did not build");
    return;
  }
  constexpr int SETTLE_STEPS = 250;
  for (int i = 0; i < SETTLE_STEPS; ++i) engine.StepPhysics(Platform::Time::FIXED_DELTA_TIME);
  for (auto _ : state) engine.StepPhysics(Platform::Time::FIXED_DELTA_TIME);
  int sleeping = 0, bodies = 0;
  for (Platform::Node* n : crowd) {
    std::vector<Platform::Rigidbody*> parts;
    n->GetComponentsInChildren(parts, true);
    for (const Platform::Rigidbody* rb : parts) {
      ++bodies;
      sleeping += rb->IsSleeping() ? 1 : 0;
    }
  }
  state.counters["bodies"] = bodies;
  state.counters["sleeping"] = sleeping;
}
BENCHMARK(BM_TwelveRagdollsAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
