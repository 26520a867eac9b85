// One frame of a turn battle's logic and physics: twelve shipped enemies walking their routes and
// throwing in turn, so that about thirty weapons are always in the air, spinning, slowing down near
// the player, trailing particles and listening for contacts. A weapon that reaches the player is
// destroyed, as the battle does when it costs a hit point.
//
// Heap allocations are counted (operator new) and split: a throw order, a release, a re-equip and the
// destruction of an arrived weapon make and free objects; every other frame ("flight frames") must
// make none.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "bench/BenchGame.h"
#include "data/CommonData.h"
#include "data/remote/FirebaseController.h"
#include "data/remote/RemoteConfigSetting.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "stage/Player.h"
#include "tests/support/CountingAllocator.h"
#include "weapons/WeaponBase.h"

namespace {

constexpr int ENEMIES = 12;
// A throw is ordered every this many frames, round the group; with the default slow motion a weapon
// needs about four seconds from 14 units, which keeps about thirty in the air.
constexpr int FRAMES_PER_THROW = 8;
constexpr const char* FIGURES[] = {"Enemy_002", "Enemy_001", "Enemy_010", "Enemy_006", "Enemy_008", "Enemy_009",
                                   "Enemy_011", "Enemy_012", "Enemy_003", "Enemy_004", "Enemy_005", "Enemy_002"};

using Bench::AssetDir;

// The camera and the player at the origin looking down +z; the enemies on an arc 12 to 16 units
// away, each pacing between two points of its own.
nlohmann::json StageJson() {
  nlohmann::json children = nlohmann::json::array();
  children.push_back({{"name", "Camera"}, {"position", {0, 1.5, 0}}, {"components", {{{"type", "Camera"}}}}});
  children.push_back({{"name", "Player"}, {"components", {{{"type", "Player"}}}}});
  for (int i = 0; i < ENEMIES; ++i) {
    const float x = -5.5f + static_cast<float>(i);
    const float z = 12.0f + static_cast<float>(i % 3) * 2.0f;
    const std::string a = "Route" + std::to_string(i) + "A", b = "Route" + std::to_string(i) + "B";
    children.push_back({{"name", a}, {"position", {x - 0.6f, 0, z}}});
    children.push_back({{"name", b}, {"position", {x + 0.6f, 0, z + 0.5f}}});
    children.push_back({{"template", std::string("Ingame/Characters/") + FIGURES[i]},
                        {"name", "Enemy" + std::to_string(i)},
                        {"position", {x, 0, z}},
                        {"rotation", {0, 180, 0}},
                        {"components",
                         {{{"type", "Enemy"},
                           {"_walkingRouteTransforms", {a, b}},
                           {"_walkingStopsAtRouteEnd", false},
                           {"_walkingSpeed", 1.0}}}}});
  }
  return {{"name", "Stage"}, {"children", children}};
}

struct Battle {
  std::vector<Project::Enemy*> enemies;
  int next = 0;
  int frame = 0;

  int WeaponsInFlight() const {
    int n = 0;
    for (const Project::Enemy* e : enemies) n += static_cast<int>(e->ShotWeapons().size());
    return n;
  }
  // Orders a throw now and then and takes away what arrived. True when the frame's work makes or
  // destroys objects (a throw order, an arrival); releases and re-equips are seen by the caller.
  bool Step() {
    bool event = false;
    if (++frame % FRAMES_PER_THROW == 0) {
      Project::Enemy* e = enemies[static_cast<size_t>(next++ % ENEMIES)];
      if (!e->IsShotStandby()) {
        e->StopWalkingAndLookAtPlayer(false);
        e->PlayWeaponShootMotion(true, nullptr, nullptr, nullptr);
        event = true;
      }
    }
    for (Project::Enemy* e : enemies) {
      const auto& shot = e->ShotWeapons();
      for (size_t i = shot.size(); i-- > 0;) {
        Project::WeaponBase* w = shot[i].Get();
        if (w && w->TimeLeftToPlayer() > 0.0f) continue;
        e->DestroyShootWeapon(w);
        event = true;
      }
    }
    return event;
  }
};

void BM_TurnBattleFrame(benchmark::State& state) {
  Platform::Resources::SetAssetRoots({AssetDir()});
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::InstallBackends(engine);
  Platform::RegisterEngineComponents();
  Project::RegisterGameComponents();
  Project::FirebaseController::SetRemoteConfigDefaultValues(Project::RemoteConfigSetting::DEFAULT_KEY_VALUES);
  engine.GetWorld().CreateScene("Stage");
  Project::CommonData commonData;

  Platform::Node* stage = Platform::Templates::InstantiateJson(StageJson(), "bench/battle_frame");
  if (!stage) {
    state.SkipWithError("the benchmark's stage does not build");
    return;
  }
  auto* camera = stage->Find("Camera")->GetComponent<Platform::Camera>();
  auto* player = stage->Find("Player")->GetComponent<Project::Player>();
  Battle battle;
  for (int i = 0; i < ENEMIES; ++i) {
    auto* e = stage->Find("Enemy" + std::to_string(i))->GetComponent<Project::Enemy>();
    e->Initialize(camera, player, &commonData);
    e->PlayWalking(false);
    battle.enemies.push_back(e);
  }
  // Warm up until the air is full and every enemy has thrown and re-armed at least once.
  for (int i = 0; i < 600; ++i) {
    battle.Step();
    engine.RunFrame();
  }

  long long flightFrames = 0, flightAllocations = 0, eventFrames = 0, eventAllocations = 0, inFlight = 0;
  double flightMicros = 0.0, eventMicros = 0.0;
  std::vector<const Project::WeaponBase*> held(ENEMIES);
  for (auto _ : state) {
    for (size_t i = 0; i < held.size(); ++i) held[i] = battle.enemies[i]->GetCharacter()->EquippedRightWeapon();
    const int flyingBefore = battle.WeaponsInFlight();
    const long long before = TestSupport::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    bool event = battle.Step();
    engine.RunFrame();
    const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const long long made = TestSupport::AllocationCount() - before;
    // A release adds a weapon to the air; a re-equip puts a new one in a hand.
    event = event || battle.WeaponsInFlight() != flyingBefore;
    for (size_t i = 0; i < held.size(); ++i)
      event = event || held[i] != battle.enemies[i]->GetCharacter()->EquippedRightWeapon();
    if (event) {
      ++eventFrames;
      eventAllocations += made;
      eventMicros += micros;
    } else {
      ++flightFrames;
      flightAllocations += made;
      flightMicros += micros;
    }
    inFlight += battle.WeaponsInFlight();
  }
  const auto per = [](long long n, long long d) { return static_cast<double>(n) / static_cast<double>(d ? d : 1); };
  const long long frames = flightFrames + eventFrames;
  state.counters["weapons_in_flight"] = per(inFlight, frames);
  state.counters["flight_frames_pct"] = 100.0 * per(flightFrames, frames);
  state.counters["allocs_per_flight_frame"] = per(flightAllocations, flightFrames);
  state.counters["allocs_per_event_frame"] = per(eventAllocations, eventFrames);
  state.counters["us_per_flight_frame"] = flightMicros / static_cast<double>(flightFrames ? flightFrames : 1);
  state.counters["us_per_event_frame"] = eventMicros / static_cast<double>(eventFrames ? eventFrames : 1);
}
BENCHMARK(BM_TurnBattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
