// Slow motion: the levels a weapon thrown at the player passes through, frame by frame.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "platform/core/Node.h"

#include "platform/core/World.h"
#include "platform/render/particles/ParticleSystem.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponId.h"
#include "weapons/WeaponTestSupport.h"

namespace {

using Project::WeaponBase;
using Project::WeaponUsage;
using WeaponTest::SlowTuning;

class WeaponBaseTest : public WeaponTest::WeaponFixture {};

// Ten units from the player, one second away: the remaining distance is 10 x the time left.
constexpr float DURATION = 1.0f, DISTANCE = 10.0f;

TEST_F(WeaponBaseTest, SlowMotionLevelsRiseAtTheirThresholdsAndNeverFall) {
  struct Case {
    const char* name;
    SlowTuning tuning;
    std::vector<float> steps;  // frame times handed to the countdown
    int level;
    float timeScale;
  } cases[] = {
      {"far away nothing happens", {}, {0.5f}, -1, 1.0f},
      {"four units crossed", {}, {0.65f}, 1, 0.4f},
      {"four and one crossed in one frame", {}, {0.95f}, 2, 0.15f},
      {"one unit crossed later", {}, {0.65f, 0.3f}, 2, 0.15f},
      {"landing exactly on the distance counts as crossing it", {.lv1Distance = 5.0}, {0.5f, 0.25f}, 1, 0.4f},
      {"the default level-0 time of 0 never fires", {}, {0.0f, 0.1f, 0.1f}, -1, 1.0f},
      {"a level-0 time fires when its moment passes", {.lv0Time = 0.2, .lv0Scale = 0.8}, {0.1f, 0.15f}, 0, 0.8f},
      {"level 0 then level 1", {.lv0Time = 0.2, .lv0Scale = 0.8}, {0.25f, 0.45f}, 1, 0.4f},
      {"a level-0 moment after level 1 does not lower it", {.lv0Time = 0.8, .lv0Scale = 0.9}, {0.65f, 0.2f}, 1, 0.4f},
      {"the end of the countdown keeps level 2", {}, {0.95f, 0.2f, 0.2f}, 2, 0.15f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSlowTuning(c.tuning);
    WeaponBase* weapon = Project::WeaponFactory::CreateWeapon(Project::WeaponId::AXE, 1, nullptr, nullptr);
    ASSERT_NE(weapon, nullptr);
    weapon->Shoot(WeaponUsage::EnemyAttack, {0, 0, -10}, 0.0f, DURATION, DISTANCE, nullptr);
    for (float dt : c.steps) weapon->UpdateTimeLeftToPlayer(dt);
    EXPECT_EQ(weapon->SlowLevel(), c.level);
    EXPECT_FLOAT_EQ(weapon->LocalTimeScale(), c.timeScale);
    Platform::World::Instance().DestroyImmediate(weapon->GetNode());
  }
}

TEST_F(WeaponBaseTest, ANewThrowStartsTheLevelsAgainAndOnlyEnemyThrowsSlowDown) {
  WeaponBase* weapon = Project::WeaponFactory::CreateWeapon(Project::WeaponId::AXE, 1, nullptr, nullptr);
  ASSERT_NE(weapon, nullptr);
  weapon->Shoot(WeaponUsage::EnemyAttack, {0, 0, -10}, 0.0f, DURATION, DISTANCE, nullptr);
  weapon->UpdateTimeLeftToPlayer(0.95f);
  ASSERT_EQ(weapon->SlowLevel(), 2);

  weapon->Shoot(WeaponUsage::EnemyAttack, {0, 0, -10}, 0.0f, 2.0f, 20.0f, nullptr);
  EXPECT_EQ(weapon->SlowLevel(), -1);
  EXPECT_FLOAT_EQ(weapon->TimeLeftToPlayer(), 2.0f);
  EXPECT_FLOAT_EQ(weapon->DurationToPlayer(), 2.0f);

  // The player's throw has nothing to slow for, even with distances given.
  weapon->SetTimeScale(1.0f);
  weapon->Shoot(WeaponUsage::PlayerAttack, {0, 0, 16}, 1.5f, DURATION, DISTANCE, nullptr);
  weapon->UpdateTimeLeftToPlayer(0.95f);
  EXPECT_EQ(weapon->SlowLevel(), -1);
  EXPECT_FLOAT_EQ(weapon->TimeLeftToPlayer(), DURATION);
}

TEST_F(WeaponBaseTest, AWeaponInFlightMovesSpinsAndGrowsByItsOwnTimeScale) {
  WeaponBase* slow = Project::WeaponFactory::CreateWeapon(Project::WeaponId::AXE, 1, nullptr, nullptr);
  WeaponBase* fast = Project::WeaponFactory::CreateWeapon(Project::WeaponId::AXE, 1, nullptr, nullptr);
  ASSERT_TRUE(slow && fast);
  slow->GetNode()->SetLocalScale(glm::vec3(0.5f));
  slow->Shoot(WeaponUsage::EnemyAttack, {0, 0, -6}, 0.0f, 2.0f, 12.0f, nullptr);
  fast->Shoot(WeaponUsage::EnemyAttack, {0, 0, -6}, 0.0f, 2.0f, 12.0f, nullptr);
  slow->SetTimeScale(0.5f);
  RunFrames(10);
  // The axe wheels head over handle about its line of flight, 120 degrees in a sixth of a second,
  // its broad side kept to the one it flies at.
  EXPECT_NEAR(glm::dot(fast->GetNode()->Up(), glm::vec3(0, 1, 0)), -0.5f, 1e-3f);
  EXPECT_NEAR(glm::dot(fast->GetNode()->Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-3f);
  RunFrames(50);  // one second of frames in all
  // Half speed: half a second of flight, three units; the scale is a quarter of the way to 1.
  EXPECT_NEAR(slow->GetNode()->LocalPosition().z, -3.0f, 1e-3f);
  EXPECT_NEAR(fast->GetNode()->LocalPosition().z, -6.0f, 1e-3f);
  EXPECT_NEAR(slow->GetNode()->LocalScale().x, 0.5f + 0.5f * 0.25f, 1e-3f);
  // The particles follow the weapon's time scale.
  ASSERT_NE(slow->Particle(), nullptr);
  EXPECT_FLOAT_EQ(slow->Particle()->SimulationSpeed(), 0.5f);
}

TEST_F(WeaponBaseTest, AWeaponMadeUnderATurnedParentFliesTheWayItWasThrown) {
  // A rider's weapon is made under his parachute, which faces the player: its throw must still go
  // the world's way it was aimed, not the parachute's.
  Platform::Node* chute = Platform::Node::Create("Chute");
  chute->SetPosition({2.0f, 0.0f, 20.0f});
  chute->SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f))));
  WeaponBase* weapon = Project::WeaponFactory::CreateWeapon(Project::WeaponId::AXE, 1, nullptr, chute);
  ASSERT_NE(weapon, nullptr);
  weapon->GetNode()->SetPosition({2.0f, 1.2f, 20.0f});
  weapon->Shoot(WeaponUsage::EnemyAttack, {0, 0, -6}, 0.0f, 2.0f, 12.0f, nullptr);
  RunFrames(60);
  const glm::vec3 at = weapon->GetNode()->Position();
  EXPECT_NEAR(at.z, 14.0f, 1e-3f);
  EXPECT_NEAR(at.x, 2.0f, 1e-3f);
}

}  // namespace
