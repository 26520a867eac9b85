// One frame of the turn battle's input work in the real in-game scene, headless: stage 1 with its HUD,
// the finger held and moving, and the scene's weapon buffer full (128 enemy weapons in the air, none
// arrived yet), so every frame runs the catch drag, the catch ray and the arrival test over the whole
// buffer (range 0), or the aim drag with an outline probe per counter marker (range 1, five markers).
// Logic only (no drawing). Every measured frame must make no heap allocation; the one exception is
// the stuck-section error the scene logs once, after 120 s of game time without a decision, which a
// long run reaches (two allocations in the whole run).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameComponents.h"
#include "battle/IngameScene.h"
#include "bench/BenchGame.h"
#include "meta/IngameView.h"
#include "meta/TargetMarkerGroup.h"
#include "platform/app/Backends.h"
#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataDirectory.h"
#include "platform/templates/SceneLoader.h"
#include "stage/Enemy.h"
#include "stage/StageMesh.h"
#include "tests/support/CountingAllocator.h"
#include "util/LayerId.h"
#include "vorn/scene/SceneManager.h"
#include "weapons/WeaponBase.h"

namespace {

using Phase = Project::IngameScene::PlayingPhase;

// An enemy weapon that hangs where it is put: the bench measures the battle, not the flight.
class HangingWeapon final : public Project::WeaponBase {
 public:
  void Shoot(Project::WeaponUsage, const glm::vec3&, float, float, float, Project::StageMeshEventCallback) override {}
  void CancelShoot(bool, bool, bool) override { _shootState = ShootStateType::Stopped; }
  void BlowOff(const glm::vec3&) override {}
  void SetTimeScale(float) override {}
  void ShowMesh() override {}
  void HideMesh() override {}
  void Throw() { _shootState = ShootStateType::ShotFromEnemy; }
};

using Bench::HeadlessGame;

HangingWeapon* Hang(Project::Enemy* thrower, const glm::vec3& at, float timeToPlayer) {
  Platform::Node* n = Platform::Node::Create("HangingWeapon");
  n->SetLayer(Project::LayerId::WEAPON);
  n->SetPosition(at);
  n->AddComponent<Platform::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
  auto* weapon = n->AddComponent<HangingWeapon>();
  weapon->Initialize(2, thrower->GetCharacter());
  weapon->Throw();
  weapon->SetDurationToPlayer(timeToPlayer, 10.0f);
  thrower->AddShotWeapon(weapon);
  return weapon;
}

void BM_TurnBattleInputFrame(benchmark::State& state) {
  const bool aiming = state.range(0) == 1;
  {
    HeadlessGame game("turn");
    Platform::Engine& engine = game.Engine();
    HeadlessGame::Boot(1, 1);
    game.RunUntilLoaded();
    Project::IngameScene* scene = HeadlessGame::Ingame();
    Project::IBattleStage* stage = scene ? scene->BattleStage() : nullptr;
    if (!scene || !stage) {
      state.SkipWithError("the in-game scene did not load");
      return;
    }
    Project::Enemy* thrower = nullptr;
    for (const auto& ref : stage->AllEnemies())
      if (Project::Enemy* e = ref.Get(); e && e->SectionId() == 1) thrower = e;
    scene->OnStartAction();
    // Past the thrower's own throw and re-arming (events, not frames); his axe taken out of the air
    // and the turn kept open, so he throws no more.
    for (int i = 0; i < 600 && thrower->ShotWeapons().empty(); ++i) engine.RunFrame();
    engine.RunFrame();  // the intro sees the axe fly and hands over to the catch
    scene->MutableEnemyBattleData().waitWeaponCatchCount = 1000;
    thrower->DestroyShootWeapons();
    for (int i = 0; i < 120; ++i) engine.RunFrame();

    glm::vec2 finger{300.0f, 500.0f};
    Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Down, finger);
    engine.RunFrame();
    if (aiming) {
      // Five weapons caught on the marker's ray, the aim begun.
      const Platform::Ray ray = scene->GetIngameView()->Markers().CatchMarker()->MarkerPointToRay();
      for (int i = 0; i < 5; ++i)
        Hang(thrower, ray.origin + ray.direction * (0.8f + 0.3f * static_cast<float>(i)), 100.0f);
      for (int i = 0; i < 30 && scene->GetPlayingPhase() != Phase::CounterControl; ++i) {
        Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Move, finger);
        engine.RunFrame();
      }
    }
    for (int i = 0; i < 10; ++i) {
      Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Move, finger);
      engine.RunFrame();
    }
    // The buffer full of weapons far below the stage: looked at every frame, never caught.
    while (thrower->ShotWeapons().size() < scene->EnemyShootWeaponCapacity())
      Hang(thrower, {0.0f, -50.0f, 0.0f}, 1.0e6f);
    const Phase expected = aiming ? Phase::CounterControl : Phase::CatchControl;
    if (scene->GetPlayingPhase() != expected) {
      const std::string why =
          std::string("the battle is in ") + Project::IngameScene::PhaseName(scene->GetPlayingPhase());
      state.SkipWithError(why.c_str());
      return;
    }

    long long frames = 0, allocations = 0;
    double micros = 0.0;
    float step = 1.0f;
    for (auto _ : state) {
      // Side to side across the enemy, so the outline probes find him on some frames.
      finger.x += step;
      if (finger.x > 340.0f || finger.x < 260.0f) step = -step;
      Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Move, finger);
      const long long before = TestSupport::AllocationCount();
      const auto start = std::chrono::steady_clock::now();
      engine.RunFrame();
      micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      allocations += TestSupport::AllocationCount() - before;
      ++frames;
    }
    if (scene->GetPlayingPhase() != expected) state.SkipWithError("the phase changed while measuring");
    const auto per = [](double n, long long d) { return n / static_cast<double>(d ? d : 1); };
    state.counters["us_per_frame"] = per(micros, frames);
    state.counters["allocs_per_frame"] = per(static_cast<double>(allocations), frames);
    state.counters["weapons_in_air"] = static_cast<double>(thrower->ShotWeapons().size());
  }
}
BENCHMARK(BM_TurnBattleInputFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
