// What a battle makes of a player's weapon landing on each kind of obstacle: the weapon's stop, the
// wait for a toppling obstacle and the ride on a parachute's box, as each kind declares them.
#include "battle/BattleStageEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Node.h"
#include "stage/HardPillar.h"
#include "stage/ObstacleBomb.h"
#include "stage/ParachuteBox.h"
#include "stage/Pedestal.h"
#include "stage/SoftPillar.h"
#include "stage/StageMeshEvent.h"
#include "support/StageActorsFixture.h"

namespace {

using Project::ObstacleBase;

// A stand-in player's weapon, remembering how it was stopped.
class LandingWeapon final : public Project::WeaponBase {
 public:
  void Shoot(Project::WeaponUsage, const glm::vec3&, float, float, float, Project::StageMeshEventCallback) override {}
  void BlowOff(const glm::vec3&) override {}
  void SetTimeScale(float) override {}
  void ShowMesh() override {}
  void HideMesh() override {}
  void Fly() { _shootState = ShootStateType::ShotFromPlayer; }
  // Records the three flags it is given instead of acting on them, and leaves the flying state as
  // a stopped weapon would.
  void CancelShoot(bool destroyAtOnce, bool stopLifeTime, bool itemEffect) override {
    _shootState = ShootStateType::Stopped;
    ++cancels;
    requestDestroyImmediate = destroyAtOnce;
    stopLifeTimeCount = stopLifeTime;
    playItemEffect = itemEffect;
  }
  // Counted rather than flagged, so a weapon stopped twice by one landing fails the test.
  int cancels = 0;
  bool requestDestroyImmediate = false;
  // Starts true, the opposite of what the test expects, so the check passes only if CancelShoot
  // was really called with false.
  bool stopLifeTimeCount = true;
  bool playItemEffect = false;
};

class QuietRules final : public Project::BattleEventRules {
 public:
  void OnBeatEnemy(Project::Enemy&) override {}
  void OnDamageEnemy() override {}
  void OnFirstHostageHit() override {}
  // Scales the 3-second wait for a falling obstacle to 1.5 seconds. A factor other than 1 shows
  // that the handler really applies it.
  float FallingObstacleWaitScale() const override { return 0.5f; }
  bool HeadShotEffectVisible() const override { return false; }
  Platform::Node* HeadShotEffectParent() const override { return nullptr; }
  Platform::Camera* GameCamera() const override { return nullptr; }
};

// One row of the table: how to make the obstacle, then what the landing must do to the weapon, the
// wait timer and the weapon's parent node. kind also names the obstacle's node and the failure
// trace.
struct LandingCase {
  std::string kind;
  std::function<ObstacleBase*(Platform::Node*)> make;  // null: the weapon met no obstacle
  bool requestDestroyImmediate;
  bool playItemEffect;
  bool waitsForFall;
  bool carriesWeapon;
};

using BattleStageEventsTest = TestSupport::StageActorsFixture;

TEST_F(BattleStageEventsTest, AWeaponLandingOnEachKindOfObstacleStopsAsTheTableSays) {
  // The two pillars are the kinds that destroy the weapon at once, and HardPillar alone suppresses
  // the item effect. Pedestal and SoftPillar lengthen the wait, and ParachuteBox alone takes the
  // weapon along.
  const LandingCase cases[] = {
      {"none", nullptr, false, true, false, false},
      // Bare, as the test makes them: a pedestal whose supporters all stand, a pillar without bodies.
      {"Pedestal", [](Platform::Node* n) { return n->AddComponent<Project::Pedestal>(); }, false, true, true, false},
      {"SoftPillar", [](Platform::Node* n) { return n->AddComponent<Project::SoftPillar>(); }, true, true, true, false},
      {"HardPillar", [](Platform::Node* n) { return n->AddComponent<Project::HardPillar>(); }, true, false, false,
       false},
      {"ParachuteBox", [](Platform::Node* n) { return n->AddComponent<Project::ParachuteBox>(); }, false, true, false,
       true},
      {"ObstacleBomb", [](Platform::Node* n) { return n->AddComponent<Project::ObstacleBomb>(); }, false, true, false,
       false},
  };
  for (const LandingCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // The "none" row has an empty function, and calling that would throw, so it is tested first
    // and the event carries a null obstacle.
    ObstacleBase* obstacle = c.make ? c.make(Platform::Node::Create(c.kind)) : nullptr;
    Platform::Node* weaponNode = Platform::Node::Create("Weapon");
    auto* weapon = weaponNode->AddComponent<LandingWeapon>();
    weapon->Fly();
    Project::CounterThrowHits hits;
    // One weapon is still awaited; the landing has to count it off, down to 0.
    hits.waitWeaponHitCount = 1;
    // Not zero, so the check can tell adding to the timer from overwriting it: a falling obstacle
    // gives 0.1 + 3.0 * 0.5 = 1.6, the others leave 0.1.
    hits.finishWaitTimer = 0.1f;
    QuietRules rules;

    // The event goes straight to the handler, with no scene or physics, so all effects must show
    // in weapon, hits and the node tree.
    Project::HandleBattleStageEvent(Project::StageMeshEvent_OnHitWeaponToObstacle(weapon, obstacle), hits, rules);
    EXPECT_EQ(weapon->cancels, 1);
    EXPECT_EQ(weapon->requestDestroyImmediate, c.requestDestroyImmediate);
    EXPECT_EQ(weapon->playItemEffect, c.playItemEffect);
    EXPECT_FALSE(weapon->stopLifeTimeCount) << "a weapon lying on an obstacle still runs out of time";
    EXPECT_EQ(hits.waitWeaponHitCount, 0);
    EXPECT_FLOAT_EQ(hits.finishWaitTimer, c.waitsForFall ? 0.1f + 3.0f * 0.5f : 0.1f);
    // Being carried means the weapon's node has become a child of the obstacle's node. The
    // obstacle is checked before GetNode because it is null in the "none" row.
    EXPECT_EQ(weaponNode->Parent() != nullptr && obstacle && weaponNode->Parent() == obstacle->GetNode(),
              c.carriesWeapon);
  }
}

}  // namespace
