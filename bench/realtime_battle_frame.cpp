// The busiest frame of a real-time battle in the real in-game scene, headless: stage 12's real-time
// section with its groups attacking in turn, five caught weapons in the hand and the finger aiming
// (an outline probe per counter marker every frame), and 128 enemy weapons of the section in the
// air (the scene's arrival buffer full), flying and slowing as they come. The whole frame is timed:
// the logic, the weapons' flight and the physics steps (no drawing).
//
// Heap allocations are counted and split: a frame on which a group orders a throw, an enemy lets go,
// re-arms, or a weapon arrives makes and frees objects ("event frames"); every other frame must make
// none. The player's hit points come from a server value high enough that the battle never ends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/IngameScene.h"
#include "battle/RealtimeEnemyBattleLogic.h"
#include "bench/BenchGame.h"
#include "meta/IngameView.h"
#include "meta/TargetMarkerGroup.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/storage/DataDirectory.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "stage/StageMesh.h"
#include "tests/support/CountingAllocator.h"
#include "util/LayerId.h"
#include "weapons/FirstPersonHand.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponUsage.h"

namespace {

using Bench::HeadlessGame;
using HandState = Project::RealtimeEnemyBattleLogic::HandState;

constexpr int AIR = 128;
constexpr int HELD = 5;
// Slow enough that none of the 128 arrives while the benchmark runs.
constexpr float SLOW_SPEED = 0.05f;

// A weapon that hangs on the catch ray until caught: the hand's five.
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

void Hang(Project::Enemy* thrower, const glm::vec3& at) {
  Platform::Node* n = Platform::Node::Create("HangingWeapon");
  n->SetLayer(Project::LayerId::WEAPON);
  n->SetPosition(at);
  n->AddComponent<Platform::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
  auto* weapon = n->AddComponent<HangingWeapon>();
  weapon->Initialize(2, thrower->GetCharacter());
  weapon->Throw();
  weapon->SetDurationToPlayer(1.0e6f, 10.0f);
  thrower->AddShotWeapon(weapon);
}

// A real weapon of the thrower's kind, thrown at the camera from a place of a grid before the
// enemies, barely moving.
void ThrowSlowly(Project::Enemy* thrower, Platform::Camera* camera, int index) {
  Project::WeaponBase* weapon = Project::WeaponFactory::CreateWeapon(thrower->WeaponId(), 1, thrower->GetCharacter(),
                                                                     thrower->GetNode()->Parent());
  if (!weapon) return;
  Project::Enemy::ShootWeaponCommon(weapon, camera, Project::WeaponUsage::EnemyAttack, SLOW_SPEED, 1.0f);
  const glm::vec3 from = weapon->GetNode()->Position();
  const glm::vec3 eye = camera->GetNode()->Position();
  // Spread over the way in, from two thirds of the way to near the thrower, a little apart.
  const float t = 0.1f + 0.55f * static_cast<float>(index % 16) / 16.0f;
  const glm::vec3 side(static_cast<float>(index / 16 % 8) * 0.35f - 1.2f, static_cast<float>(index % 3) * 0.3f, 0.0f);
  weapon->GetNode()->SetPosition(from + (eye - from) * t + side);
  thrower->AddShotWeapon(weapon);
}

void BM_RealtimeBattleFrame(benchmark::State& state) {
  HeadlessGame game("realtime");
  Platform::Engine& engine = game.Engine();
  std::ofstream(std::filesystem::path(Platform::DataDirectory::Path()) / "remote_config.json")
      << R"({"PLAYER_DEFAULT_HP": 1000000})";
  HeadlessGame::Boot(12, 2);
  game.RunUntilLoaded();
  Project::IngameScene* scene = HeadlessGame::Ingame();
  Project::IBattleStage* stage = scene ? scene->BattleStage() : nullptr;
  if (!scene || !stage) {
    state.SkipWithError("the in-game scene did not load");
    return;
  }
  scene->OnStartAction();
  engine.RunFrame();
  auto* logic = dynamic_cast<Project::RealtimeEnemyBattleLogic*>(scene->GetBattleLogic());
  Platform::Camera* camera = scene->GetCameraFader() ? scene->GetCameraFader()->Camera() : nullptr;
  std::vector<Project::Enemy*> enemies;
  for (const auto& ref : stage->AllEnemies())
    if (Project::Enemy* e = ref.Get(); e && e->SectionId() == 2 && !e->HasParentComponent()) enemies.push_back(e);
  if (!logic || !camera || enemies.empty()) {
    state.SkipWithError("the real-time battle did not start");
    return;
  }
  // A few seconds of the groups attacking, then the finger down and the hand's five caught.
  for (int i = 0; i < 240; ++i) engine.RunFrame();
  glm::vec2 finger{260.0f, 420.0f};
  Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Down, finger);
  engine.RunFrame();
  const Platform::Ray ray = scene->GetIngameView()->Markers().CatchMarker()->MarkerPointToRay();
  for (int i = 0; i < HELD; ++i)
    Hang(enemies.front(), ray.origin + ray.direction * (0.8f + 0.3f * static_cast<float>(i)));
  for (int i = 0; i < 10; ++i) {
    Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Move, finger);
    engine.RunFrame();
  }
  int index = 0;
  const auto inAir = [&] {
    int n = 0;
    for (const auto& ref : stage->AllEnemies())
      if (const Project::Enemy* e = ref.Get(); e && e->SectionId() == 2)
        for (const auto& w : e->ShotWeapons())
          n += w.Get() && w.Get()->ShootState() == Project::WeaponBase::ShootStateType::ShotFromEnemy;
    return n;
  };
  while (inAir() < AIR) ThrowSlowly(enemies[static_cast<size_t>(index) % enemies.size()], camera, index), ++index;
  engine.RunFrame();
  if (logic != scene->GetBattleLogic() || logic->GetHandState() != HandState::CounterControl ||
      logic->WaitWeaponThrowByPlayerCount() != HELD) {
    state.SkipWithError("the hand is not aiming five weapons");
    return;
  }

  long long quietFrames = 0, quietAllocations = 0, eventFrames = 0, eventAllocations = 0;
  double quietMicros = 0.0, eventMicros = 0.0, worstQuiet = 0.0;
  float step = 1.5f;
  std::vector<Project::WeaponBase*> held(enemies.size());
  for (auto _ : state) {
    finger.x += step;
    if (finger.x > 320.0f || finger.x < 200.0f) step = -step;
    Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Move, finger);
    for (size_t i = 0; i < enemies.size(); ++i) held[i] = enemies[i]->GetCharacter()->EquippedRightWeapon();
    const int airBefore = inAir();
    const int throwingBefore = logic->WaitWeaponThrowByEnemyCount();
    const int groupBefore = logic->CurrentGroupId();
    const long long before = TestSupport::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame();
    const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const long long made = TestSupport::AllocationCount() - before;
    bool event = inAir() != airBefore || logic->WaitWeaponThrowByEnemyCount() != throwingBefore ||
                 logic->CurrentGroupId() != groupBefore;
    for (size_t i = 0; i < enemies.size(); ++i)
      event = event || held[i] != enemies[i]->GetCharacter()->EquippedRightWeapon();
    if (event) {
      ++eventFrames;
      eventAllocations += made;
      eventMicros += micros;
    } else {
      ++quietFrames;
      quietAllocations += made;
      quietMicros += micros;
      worstQuiet = std::max(worstQuiet, micros);
    }
    // The air is kept full: a weapon that arrived is replaced by a new slow one (an event frame).
    while (inAir() < AIR) ThrowSlowly(enemies[static_cast<size_t>(index) % enemies.size()], camera, index), ++index;
  }
  if (logic != scene->GetBattleLogic()) state.SkipWithError("the battle ended while measuring");
  const auto per = [](double n, long long d) { return n / static_cast<double>(d ? d : 1); };
  state.counters["us_per_quiet_frame"] = per(quietMicros, quietFrames);
  state.counters["us_worst_quiet_frame"] = worstQuiet;
  state.counters["us_per_event_frame"] = per(eventMicros, eventFrames);
  state.counters["allocs_per_quiet_frame"] = per(static_cast<double>(quietAllocations), quietFrames);
  state.counters["allocs_per_event_frame"] = per(static_cast<double>(eventAllocations), eventFrames);
  state.counters["quiet_frames_pct"] = 100.0 * per(static_cast<double>(quietFrames), quietFrames + eventFrames);
  state.counters["weapons_in_air"] = inAir();
}
BENCHMARK(BM_RealtimeBattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
