// The stage mesh's throws: the gap a beaten enemy leaves in its group's staggered volley, the enemy
// weapons in flight, the player's counter throws and the hand-over of the battle's event consumer.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "StageMeshFixture.h"
#include "platform/device/Log.h"
#include "stage/Parachute.h"
#include "stage/SoftPillar.h"
#include "support/AllocationCount.h"
#include "weapons/WeaponId.h"

namespace {

using Project::StageMeshEventType;
using Shoot = Project::WeaponBase::ShootStateType;
using StageMeshSupport::EnemySpec;

// Exercises a stage mesh's volley timing, its bookkeeping of thrown enemy weapons and its counter
// throws, on stages built from JSON by the shared fixture. Enemies are addressed by section and
// group, and most checks set one group against another to show that a call stays within its own.
// The consumer test depends on its order of calls: a consumer is stored first, reaches the pillars
// and the parachute at the next counter throw, and is withdrawn from them at once when unset.
// Weapons already thrown keep the consumer they left with.
class StageMeshShootingTest : public StageMeshSupport::StageMeshFixture {};

TEST_F(StageMeshShootingTest, ABeatenEnemysGapInTheVolleyClosesAndTheDelaysStayChanged) {
  struct Case {
    const char* name;
    bool armed;                   // the group is in a volley
    size_t beaten;                // index of the enemy beaten, whose delay is its index
    std::array<float, 4> timers;  // after the skip; the beaten one's is not looked at
    std::array<float, 4> delays;
  };
  // Delays 0, 1, 2, 3. Beating the first: the fastest timer left (1) is taken off every timer, and the
  // next in order takes delay 0. Beating the second: the fastest timer is 0, and the later two move
  // up by the beaten one's delay. The first frame of the wait has already run when the skip comes.
  constexpr float F = 1.0f / 60.0f;
  // In the first case the waiting timers stand at 1-F, 2-F and 3-F; taking off the fastest, 1-F,
  // leaves exactly 0, 1 and 2, so the elapsed frame cancels out. In the second case the fastest is
  // enemy 0 at 0, nothing is taken off, and 2-F and 3-F keep the frame; only the delays shrink, 2
  // and 3 becoming 1 and 2. Without a volley both timers and delays stay as they were.
  for (const Case& c : {Case{"first beaten", true, 0, {0, 0, 1, 2}, {0, 0, 1, 2}},
                        Case{"second beaten", true, 1, {0, 0, 2 - F, 3 - F}, {0, 1, 1, 2}},
                        Case{"no volley", false, 0, {0, 0, 0, 0}, {0, 1, 2, 3}}}) {
    SCOPED_TRACE(c.name);
    // The last two numbers of each entry are x and delay. The fifth enemy is in group 2 with delay
    // 0.5, so a skip that ignored the group would show up in its delay.
    Project::StageMesh* mesh =
        Build({{1, 1, 0.0f, 0.0f}, {1, 1, 2.0f, 1.0f}, {1, 1, 4.0f, 2.0f}, {1, 1, 6.0f, 3.0f}, {1, 2, 8.0f, 0.5f}});
    ASSERT_NE(mesh, nullptr);
    mesh->AppearSectionObjects(1, false);
    int started = 0;
    if (c.armed)
      mesh->PlayLivingEnemiesWeaponMotion(
          1, 1, false, [&](Project::Enemy*) { ++started; }, nullptr, nullptr);
    EXPECT_EQ(started, c.armed ? 4 : 0) << "only the living enemies of the group throw";
    EXPECT_EQ(mesh->CountShotStandbyEnemies(1, 1), c.armed ? 4 : 0);
    Project::Enemy* beaten = EnemyAt(c.beaten);
    Beat(beaten);
    ASSERT_TRUE(beaten->IsBeated());
    mesh->SkipFastestEnemyShootDelay(1, 1, beaten);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      if (i == c.beaten) continue;
      EXPECT_FLOAT_EQ(EnemyAt(i)->ShootDelayTimer(), c.timers[i]);
      EXPECT_FLOAT_EQ(EnemyAt(i)->ShootDelay(), c.delays[i]);
    }
    EXPECT_FLOAT_EQ(EnemyAt(4)->ShootDelay(), 0.5f) << "another group is left alone";
    // The next case builds a whole new stage, so this one is destroyed and given a frame to go,
    // which keeps its enemies out of the next volley.
    Platform::Destroy(_stage);
    RunFrames(1);
  }
}

TEST_F(StageMeshShootingTest, FlyingEnemyWeaponsAreListedWithoutAllocatingAndCappedAtTheCallersArray) {
  Project::StageMesh* mesh = Build({{1, 1, 0.0f}, {2, 1, 2.0f}, {1, 2, 4.0f}});
  ASSERT_NE(mesh, nullptr);
  // Of the four weapons only two should be listed for section 1: the caught one drops out by its
  // state and the third by its thrower's section. The two that remain come from different groups,
  // because the listing takes a section and no group, while the counts take both and ignore the
  // state.
  TestSupport::StubWeapon* flyingA = MakeWeapon(Shoot::ShotFromEnemy, {0, 1, 5});
  TestSupport::StubWeapon* caught = MakeWeapon(Shoot::Stopped, {0, 1, 6});
  TestSupport::StubWeapon* otherSection = MakeWeapon(Shoot::ShotFromEnemy, {2, 1, 5});
  TestSupport::StubWeapon* flyingB = MakeWeapon(Shoot::ShotFromEnemy, {4, 1, 5});
  EnemyAt(0)->AddShotWeapon(flyingA);
  EnemyAt(0)->AddShotWeapon(caught);
  EnemyAt(1)->AddShotWeapon(otherSection);
  EnemyAt(2)->AddShotWeapon(flyingB);
  EXPECT_EQ(mesh->CountEnemyShootWeapons(1, 1), 2) << "every weapon the group threw, flying or not";
  EXPECT_EQ(mesh->CountEnemyShootWeapons(1, 2), 1);

  std::array<Project::WeaponBase*, 128> weapons{};
  const long long probe = TestSupport::AllocationCount();
  // A deliberate heap allocation that must move the counter; otherwise the zero difference
  // measured below could come from a counter that never counts.
  auto check = std::make_unique<int>(1);
  ASSERT_GT(TestSupport::AllocationCount(), probe) << "the allocation counter is live in this program";
  const long long before = TestSupport::AllocationCount();
  const int n = mesh->GetEnemyShootWeaponsNonAlloc(1, weapons);
  EXPECT_EQ(TestSupport::AllocationCount() - before, 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(weapons[0], flyingA);
  EXPECT_EQ(weapons[1], flyingB);
  // Two weapons qualify but there is room for one, so the return value is the number written, not
  // the number found.
  std::array<Project::WeaponBase*, 1> one{};
  EXPECT_EQ(mesh->GetEnemyShootWeaponsNonAlloc(1, one), 1) << "never past the caller's array";
  EXPECT_EQ(one[0], flyingA);

  Beat(EnemyAt(2));
  EXPECT_EQ(mesh->CountEnemyShootWeapons(1, 2), 1) << "a beaten thrower's weapons still count";
  // The reference reads as empty once the weapon is destroyed, which a raw pointer could not show.
  // It is checked after a frame on both tries, first through group 2, whose enemy never threw this
  // weapon, then through group 1. The group's count then falls from 2 to 1, the caught weapon
  // being the one left.
  const Platform::Ref<Project::WeaponBase> a(flyingA);
  mesh->DestroyEnemyShootWeapon(1, 2, flyingA);
  RunFrames(1);
  ASSERT_TRUE(a) << "only through the group whose enemy threw it";
  mesh->DestroyEnemyShootWeapon(1, 1, flyingA);
  RunFrames(1);
  EXPECT_FALSE(a);
  EXPECT_EQ(mesh->CountEnemyShootWeapons(1, 1), 1);
}

TEST_F(StageMeshShootingTest, TheConsumerReachesWeaponsPillarsAndParachutesOnlyFromTheNextCounterThrow) {
  auto pillar = [](const char* name, float x) {
    return nlohmann::json{{"template", "Ingame/Obstacles/SoftPillar_StrawScreen"},
                          {"name", name},
                          {"position", {x, 0, 0}},
                          {"components", {{{"type", "SoftPillar"}, {"_sectionId", 1}}}}};
  };
  // The rider is placed under the template's EnemyParent part, which is why it is looked up
  // further down by the path Parachute/EnemyParent/Rider.
  nlohmann::json parachute = {
      {"template", "Ingame/Actors/Parachute_Enemy"},
      {"name", "Parachute"},
      {"position", {-10, 8, 0}},
      {"components", {{{"type", "Parachute"}, {"_sectionId", 1}}}},
      {"children",
       {{{"part", "EnemyParent"},
         {"children", nlohmann::json::array({StageMeshSupport::EnemyJson({1, 1, 0.0f}, "Rider")})}}}}};
  Project::StageMesh* mesh =
      Build({{1, 1, 0.0f}}, {pillar("Before", 10), pillar("During", 14), pillar("After", 18), parachute});
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->StageEventDispatcherCount(), 4u) << "three pillars and the parachute";
  mesh->AppearSectionObjects(1, false);
  mesh->StartMoveFloatingObjects();
  mesh->SetStageEventCallback(_events.Callback());

  // This weapon overlaps the first pillar at x 10. The pillar breaks, yet nothing is recorded,
  // since no counter throw has passed the consumer on.
  MakeWeapon(Shoot::ShotFromPlayer, {10, 1, 0});
  RunFrames(2);
  EXPECT_TRUE(_stage->Find("Before")->GetComponent<Project::SoftPillar>()->IsAlreadyHit);
  EXPECT_TRUE(_events.types.empty()) << "storing the consumer hands it to nobody yet";

  // Straight up: nothing to hit, so the throw ends as spent.
  mesh->StartShootFromPlayer(1, {Project::WeaponId::AXE}, {Platform::Ray({0, 1, 10}, {0, 1, 0})});
  ASSERT_EQ(_player->ShootWeapons().size(), 1u);
  Project::WeaponBase* thrown = _player->ShootWeapons()[0].Get();
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(thrown->ShootState(), Shoot::ShotFromPlayer);
  // No frame has run since the throw, so this is the starting height. The ray begins at y 1, which
  // shows that the weapon does not start at the ray's origin.
  EXPECT_NEAR(thrown->GetNode()->Position().y, 1.2f, 1e-4f) << "from the player's chest";
  EXPECT_NEAR(glm::length(thrown->Velocity()), 16.0f, 1e-3f);

  // The same kind of contact as before, now at the pillar at x 14 and after a counter throw, so
  // this time the event arrives.
  TestSupport::StubWeapon* smash = MakeWeapon(Shoot::ShotFromPlayer, {14, 1, 0});
  RunFrames(2);
  ASSERT_EQ(_events.types.size(), 1u);
  EXPECT_EQ(_events.types[0], StageMeshEventType::HitWeaponToObstacle);
  EXPECT_EQ(_events.obstacles[0].Get(), _stage->Find("During")->GetComponent<Project::SoftPillar>());
  EXPECT_EQ(_events.weapons[0].Get(), smash);

  _stage->Find("Parachute")->GetComponent<Project::Parachute>()->OnHitMesh();
  ASSERT_EQ(_events.types.size(), 2u);
  EXPECT_EQ(_events.types[1], StageMeshEventType::HitObstacleToEnemy);
  // The recorder's lists run in step with its types: index 1 is the second event, even though the
  // first one carried no enemy.
  EXPECT_EQ(_events.enemies[1].Get(), _stage->Find("Parachute/EnemyParent/Rider")->GetComponent<Project::Enemy>());

  bool spent = false;
  const Project::StageMeshEventCallback recorder = _events.Callback();
  // Both the old and the new consumer end in the same recorder, so the event count cannot tell
  // them apart. Only the new one can set the flag, and it must stay false when the axe thrown
  // earlier reports itself spent.
  mesh->SetStageEventCallback([&](const Project::StageMeshEvent& e) {
    if (const auto* hit = e.As<Project::StageMeshEvent_OnHitWeaponToEnemy>(); hit && hit->IsWeaponSpent()) spent = true;
    recorder(e);
  });
  ASSERT_TRUE(RunUntil([&] { return _events.types.size() == 3u; }, 200)) << "the weapon in flight reports";
  EXPECT_EQ(_events.types[2], StageMeshEventType::HitWeaponToEnemy);
  EXPECT_FALSE(spent) << "a weapon in flight keeps the consumer it was thrown with";

  // Unlike storing a consumer, removing one needs no further throw to take effect: the pillar at x
  // 18 still breaks, but the count stays at 3.
  mesh->UnsetStageEventCallback();
  EXPECT_FALSE(mesh->HasStageEventCallback());
  MakeWeapon(Shoot::ShotFromPlayer, {18, 1, 0});
  RunFrames(2);
  EXPECT_TRUE(_stage->Find("After")->GetComponent<Project::SoftPillar>()->IsAlreadyHit);
  EXPECT_EQ(_events.types.size(), 3u) << "the dispatchers forgot the consumer";
}

TEST_F(StageMeshShootingTest, AWeaponIdThatDoesNotExistIsOneWarningNamingTheStageAndASpentThrow) {
  Project::StageMesh* mesh = Build({{1, 1, 0.0f}});
  ASSERT_NE(mesh, nullptr);
  mesh->AppearSectionObjects(1, false);
  int spent = 0;
  mesh->SetStageEventCallback([&](const Project::StageMeshEvent& e) {
    if (const auto* hit = e.As<Project::StageMeshEvent_OnHitWeaponToEnemy>(); hit && hit->IsWeaponSpent()) ++spent;
  });
  // The capture has to exist before the throw, because the warnings are logged during that call.
  Platform::Log::Capture log;
  // Two weapon ids but a single ray: 999 has a ray and no weapon, while the axe has a weapon and
  // no second ray. Each failure gives one warning and one spent event before the call returns, and
  // neither leaves a weapon with the player.
  mesh->StartShootFromPlayer(1, {999, Project::WeaponId::AXE}, {Platform::Ray({0, 1, 10}, {0, 1, 0})});
  size_t naming = 0;
  for (const auto& e : log.Entries())
    if (e.level == Platform::Log::Level::Warning && e.text.find("Stage 'Stage'") != std::string::npos) ++naming;
  EXPECT_EQ(naming, 2u) << "one for the unknown weapon, one for the weapon without a ray";
  EXPECT_EQ(spent, 2) << "a battle counting landings is not left waiting";
  EXPECT_TRUE(_player->ShootWeapons().empty());
  RunFrames(10);
}

}  // namespace
