// Stage event records as the battle consumers read them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "stage/StageMeshEvent.h"

namespace {
using namespace Project;

TEST(StageMeshEventTest, WeaponSpentIsToldApartByItsMissingReferences) {
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::Node* limb = Platform::Node::Create("Arm");
  auto* collider = limb->AddComponent<Platform::SphereCollider>();

  const StageMeshEvent_OnHitWeaponToEnemy spent({}, {}, {});
  // A collider on the enemy layer that belongs to no enemy is still a hit, not a spent weapon.
  const StageMeshEvent_OnHitWeaponToEnemy ownerless({}, {}, collider);
  EXPECT_EQ(spent.type, ownerless.type) << "the type alone cannot tell them apart";
  EXPECT_TRUE(spent.IsWeaponSpent());
  EXPECT_FALSE(ownerless.IsWeaponSpent());
  EXPECT_EQ(ownerless.dstCollider.Get(), collider);

  // A consumer that destroys what was hit mid-dispatch reads an empty reference, and the record
  // still says it was a hit.
  Platform::World::Instance().DestroyImmediate(limb);
  EXPECT_FALSE(ownerless.dstCollider);
  EXPECT_FALSE(ownerless.IsWeaponSpent());
}

TEST(StageMeshEventTest, ConsumerReadsEachKindAsItsOwnRecord) {
  std::vector<StageMeshEventType> seen;
  int weaponToEnemy = 0;
  const StageMeshEventCallback consumer = [&](const StageMeshEvent& e) {
    seen.push_back(e.type);
    if (const auto* hit = e.As<StageMeshEvent_OnHitWeaponToEnemy>()) weaponToEnemy += hit->IsWeaponSpent() ? 10 : 1;
    EXPECT_EQ(e.As<StageMeshEvent_OnHitObstacleToEnemy>() != nullptr, e.type == StageMeshEventType::HitObstacleToEnemy);
  };
  consumer(StageMeshEvent_OnHitWeaponToEnemy({}, {}, {}));
  consumer(StageMeshEvent_OnHitWeaponToHostage({}, {}, {}));
  consumer(StageMeshEvent_OnHitWeaponToObstacle({}, {}));
  consumer(StageMeshEvent_OnHitWeaponToWeapon({}, {}));
  consumer(StageMeshEvent_OnHitObstacleToEnemy({}, {}));
  consumer(StageMeshEvent_OnHitObstacleToHostage({}, {}));
  const std::vector<StageMeshEventType> expected{
      StageMeshEventType::HitWeaponToEnemy,    StageMeshEventType::HitWeaponToHostage,
      StageMeshEventType::HitWeaponToObstacle, StageMeshEventType::HitWeaponToWeapon,
      StageMeshEventType::HitObstacleToEnemy,  StageMeshEventType::HitObstacleToHostage};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(weaponToEnemy, 10);
}

}  // namespace
