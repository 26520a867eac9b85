// The weapons' share of a battle frame: 128 enemy weapons flying at the player (the most the stage
// tracks), spinning, growing and slowing down as they come close, and five of the player's throws
// flying through a row of enemies and reporting each hit. Heap allocations per frame are counted
// (operator new): flight and contacts that raise no event must make none.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/GameComponents.h"
#include "bench/BenchGame.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"
#include "stage/Enemy.h"
#include "tests/support/CountingAllocator.h"
#include "util/LayerId.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponId.h"

namespace {

using Platform::Node;

using Bench::AssetDir;

constexpr int WEAPONS[] = {Project::WeaponId::AXE,   Project::WeaponId::DYNAMITE, Project::WeaponId::BOMB,
                           Project::WeaponId::SWORD, Project::WeaponId::SHURIKEN, Project::WeaponId::SPEAR};

void BM_WeaponsInFlight(benchmark::State& state) {
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::Resources::SetAssetRoots({AssetDir()});
  Platform::InstallBackends(engine);
  Platform::RegisterEngineComponents();
  Project::RegisterGameComponents();
  // A row of enemies the player's throws pass through, one hit each.
  for (int i = 0; i < 8; ++i) {
    Node* enemy = Node::Create("Enemy");
    enemy->SetLayer(Project::LayerId::ENEMY);
    enemy->SetPosition({-3.5f + static_cast<float>(i), 1, 6});
    enemy->AddComponent<Project::Enemy>();
    enemy->AddComponent<Platform::BoxCollider>()->SetSize({0.6f, 1.8f, 0.4f});
    enemy->AddComponent<Platform::Rigidbody>()->SetIsKinematic(true);
  }
  long long events = 0;
  std::vector<Project::WeaponBase*> enemyWeapons;
  for (int i = 0; i < 128; ++i) {
    Project::WeaponBase* w = Project::WeaponFactory::CreateWeapon(WEAPONS[i % 6], 1, nullptr, nullptr);
    w->GetNode()->SetPosition(
        {-6.0f + static_cast<float>(i % 16) * 0.8f, 1.0f + static_cast<float>(i / 16) * 0.4f, 40});
    enemyWeapons.push_back(w);
  }
  // Each round: every enemy weapon thrown afresh from 40 units, five player throws at the row.
  auto throwRound = [&] {
    for (Project::WeaponBase* w : enemyWeapons) {
      w->GetNode()->SetLocalPosition({w->GetNode()->LocalPosition().x, w->GetNode()->LocalPosition().y, 40});
      w->GetNode()->SetLocalScale(glm::vec3(0.5f));
      w->Shoot(Project::WeaponUsage::EnemyAttack, {0, 0, -8}, 0, 5, 40, nullptr);
      w->SetTimeScale(1.0f);
    }
    for (int i = 0; i < 5; ++i) {
      Project::WeaponBase* p = Project::WeaponFactory::CreateWeapon(Project::WeaponId::AXE, 1, nullptr, nullptr);
      p->GetNode()->SetPosition({-2.0f + static_cast<float>(i), 1, 0});
      p->Shoot(Project::WeaponUsage::PlayerAttack, {0, 0, 16}, 1.5f, 0, 0,
               [&events](const Project::StageMeshEvent&) { ++events; });
    }
  };
  throwRound();
  for (int i = 0; i < 120; ++i) engine.RunFrame();  // warm: lists grown, one round over
  throwRound();
  engine.RunFrame();

  // Counted apart: the edges of a round, where the throws' bodies join the physics world (frames 0 to
  // 2) and the spent throws are destroyed (their 1.5 s end near frame 90), and the flight between,
  // where nothing is made.
  long long frames = 0, allocations = 0, joining = 0, rounds = 0;
  int frameInRound = 1;
  for (auto _ : state) {
    if (frameInRound == 0) {
      state.PauseTiming();
      throwRound();
      state.ResumeTiming();
    }
    const long long before = TestSupport::AllocationCount();
    engine.RunFrame();
    const long long made = TestSupport::AllocationCount() - before;
    if (frameInRound == 0) ++rounds;
    if (frameInRound <= 2 || (frameInRound >= 88 && frameInRound <= 92)) {
      joining += made;
    } else {
      allocations += made;
      ++frames;
    }
    frameInRound = (frameInRound + 1) % 100;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
  state.counters["allocs_per_round_edges"] = static_cast<double>(joining) / static_cast<double>(rounds ? rounds : 1);
  state.counters["hits"] = static_cast<double>(events);
}
BENCHMARK(BM_WeaponsInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
