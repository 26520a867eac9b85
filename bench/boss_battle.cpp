// The busiest frame of a boss fight, logic and physics: stage 55's rapid-fire boss (a burst of five
// every 0.55 s and its wind-up) on the shipped stage, the player's finger held down so an arrow
// leaves every 0.7 s, a dozen arrows already stuck in the boss, and the boss's weapons in the air.
// The finger aims past the boss, so it is never hurt and never stops throwing; its weapons are taken
// away just before they would arrive, so the player outlives the run.
//
// Heap allocations are counted (operator new) and split: a rapid-fire trigger, an arrow's release, the
// boss's wind-up, release and re-arming, and a weapon made or destroyed (and the frame after, when the
// physics takes a new body in) make and free objects; every other frame ("flight frames") must make
// none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "battle/BossBattle.h"
#include "bench/BenchGame.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/storage/DataDirectory.h"
#include "stage/Boss.h"
#include "stage/Character.h"
#include "stage/Enemy.h"
#include "stage/Player.h"
#include "stage/StageMesh.h"
#include "tests/support/CountingAllocator.h"
#include "tools/autoplay/AutoplayBot.h"
#include "weapons/WeaponBase.h"

namespace {

constexpr int STAGE = 55;
constexpr int BOSS_SECTION = 5;
constexpr int STUCK_ARROWS = 12;

struct Snapshot {
  bool triggered = false;  // the rapid-fire timer has just been set
  // Weapons are made and destroyed under these: a count that changed is a weapon made or gone.
  size_t playerSide = 0;
  size_t bossSide = 0;
  size_t bossWeapons = 0;  // a weapon shot down leaves the boss's list (and plays its effect)
  bool standby = false;
  const void* heldWeapon = nullptr;  // compared only: a re-equip puts a new one in the hand
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Project::BossBattle& fight, const Project::Player& player, const Project::Enemy& boss) {
  const Project::Character* body = boss.GetCharacter();
  const Platform::Node* playerParent = player.GetNode()->Parent();
  const Platform::Node* bossParent = boss.GetNode()->Parent();
  return {fight.PlayerAttackTimer() > 0.69f,
          playerParent ? playerParent->ChildCount() : 0,
          bossParent ? bossParent->ChildCount() : 0,
          boss.ShotWeapons().size(),
          boss.IsShotStandby(),
          body ? body->EquippedRightWeapon() : nullptr};
}

// Boss weapons about to arrive are taken away; true when one was.
bool TakeAwayArriving(Project::Enemy& boss) {
  bool any = false;
  const auto& shot = boss.ShotWeapons();
  for (size_t i = shot.size(); i-- > 0;) {
    Project::WeaponBase* w = shot[i].Get();
    if (w && w->TimeLeftToPlayer() > 0.1f) continue;
    boss.DestroyShootWeapon(w);
    any = true;
  }
  return any;
}

void BM_BossBattleFrame(benchmark::State& state) {
  Bench::HeadlessGame game("boss_battle");
  Platform::Engine& engine = game.Engine();
  // Hit points to spare: the run is about the frame, not about surviving it.
  std::ofstream(Platform::DataDirectory::Path() + "/remote_config.json") << R"({"PLAYER_DEFAULT_HP": 99})";
  Bench::HeadlessGame::Boot(STAGE, BOSS_SECTION);
  if (!game.RunUntilLoaded()) {
    state.SkipWithError("the in-game scene did not load");
    return;
  }
  Project::IngameScene* scene = Bench::HeadlessGame::Ingame();
  scene->OnStartAction();
  using Phase = Project::IngameScene::PlayingPhase;
  for (int i = 0; i < 600 && scene->GetPlayingPhase() != Phase::BossControl; ++i) engine.RunFrame();
  Project::BossBattle* fight = scene->GetBossBattle();
  Project::Boss* boss = scene->BattleStage()->CurrentSectionBoss();
  if (!fight || !boss || scene->GetPlayingPhase() != Phase::BossControl) {
    state.SkipWithError("the boss fight did not start");
    return;
  }
  Project::Enemy& bossEnemy = *boss->GetEnemy();
  Project::Player& player = *scene->GetPlayer();

  // The good bot sticks arrows into the boss first.
  {
    Autoplay::AutoplayBot bot(Autoplay::BotSkill::Good(), 1);
    engine.SetInputSource(&bot);
    for (int i = 0; i < 3000 && boss->MaxHp() - boss->Hp() < STUCK_ARROWS; ++i) {
      TakeAwayArriving(bossEnemy);
      engine.RunFrame();
    }
    engine.SetInputSource(nullptr);
    Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Up, {270.0f, 480.0f});
    engine.RunFrame();
  }
  // Then a finger held in the sky beside the boss: arrows at full rate, the boss throwing freely.
  Platform::Input::FeedPointer(0, Platform::Input::PointerAction::Down, {60.0f, 900.0f});
  for (int i = 0; i < 240; ++i) {
    TakeAwayArriving(bossEnemy);
    engine.RunFrame();
  }

  long long flightFrames = 0, flightAllocations = 0, eventFrames = 0, eventAllocations = 0, inFlight = 0;
  double flightMicros = 0.0, eventMicros = 0.0, worstMicros = 0.0;
  bool lastChanged = true;
  for (auto _ : state) {
    const Snapshot before = Take(*fight, player, bossEnemy);
    const long long allocationsBefore = TestSupport::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    bool event = TakeAwayArriving(bossEnemy);
    engine.RunFrame();
    const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const long long made = TestSupport::AllocationCount() - allocationsBefore;
    // The physics takes a new weapon's body in at its next step: that frame belongs to the event too.
    const bool changed = event || !(Take(*fight, player, bossEnemy) == before);
    event = changed || lastChanged;
    lastChanged = changed;
    worstMicros = std::max(worstMicros, micros);
    if (event) {
      ++eventFrames;
      eventAllocations += made;
      eventMicros += micros;
    } else {
      ++flightFrames;
      flightAllocations += made;
      flightMicros += micros;
    }
    inFlight += static_cast<long long>(bossEnemy.ShotWeapons().size());
    if (fight->IsOver()) {
      state.SkipWithError("the fight ended during the run");
      break;
    }
  }
  const auto per = [](double n, long long d) { return n / static_cast<double>(d ? d : 1); };
  const long long frames = flightFrames + eventFrames;
  state.counters["boss_weapons_in_flight"] = per(static_cast<double>(inFlight), frames);
  state.counters["arrows_stuck"] = boss->MaxHp() - boss->Hp();
  state.counters["flight_frames_pct"] = 100.0 * per(static_cast<double>(flightFrames), frames);
  state.counters["allocs_per_flight_frame"] = per(static_cast<double>(flightAllocations), flightFrames);
  state.counters["allocs_per_event_frame"] = per(static_cast<double>(eventAllocations), eventFrames);
  state.counters["us_per_flight_frame"] = per(flightMicros, flightFrames);
  state.counters["us_per_event_frame"] = per(eventMicros, eventFrames);
  state.counters["us_worst_frame"] = worstMicros;
}
// A fixed number of frames (a minute of play at 60 a second), so the run is the same on any machine.
BENCHMARK(BM_BossBattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
