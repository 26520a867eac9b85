// Making weapons: template paths, what a made weapon is set up with, the per-weapon animation facts,
// and what bad ids and broken templates cost.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "support/TempAssets.h"
#include "util/LayerId.h"
#include "weapons/Bow.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponId.h"
#include "weapons/WeaponTestSupport.h"

namespace {

using Platform::Log::Level;
using Project::WeaponFactory;
using Project::WeaponId;

class WeaponFactoryTest : public WeaponTest::WeaponFixture {};

// Only static lookups are called here, so no weapon is made and no template is loaded. The rows
// show that the skin reaches the path for id 1 alone: skins 7 and 10 give Weapon_001_007 and
// Weapon_001_010, while id 2 with skin 7 gives plain Weapon_002.
TEST_F(WeaponFactoryTest, TemplatePathsAndAnimationFactsPerWeapon) {
  struct Case {
    int id, skin;
    const char* path;
    const char* idle;
    const char* attack;
    bool releaseEvent;
    float releaseTiming;
    glm::vec3 offset;
  } cases[] = {
      {1, 7, "Ingame/Weapon/Weapon_001_007", "BowIdle", "Throw", true, 0.75f, {0, 0, 0}},
      {1, 10, "Ingame/Weapon/Weapon_001_010", "BowIdle", "Throw", true, 0.75f, {0, 0, 0}},
      {2, 7, "Ingame/Weapon/Weapon_002", "AxeIdle", "AxeAttack", false, 0.65f, {0, 0, 0}},
      {3, 1, "Ingame/Weapon/Weapon_003", "AxeIdle", "AxeAttack", false, 0.75f, {0, 0, 0}},
      {9, 1, "Ingame/Weapon/Weapon_009", "BowIdle", "AxeAttack", false, 0.65f, {0, 0, 1}},
      {12, 1, "Ingame/Weapon/Weapon_012", "AxeIdle", "AxeAttack", false, 0.65f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(WeaponFactory::TemplatePath(c.id, c.skin), c.path);
    EXPECT_STREQ(WeaponFactory::GetIdleAnimationTrigger(c.id), c.idle);
    EXPECT_STREQ(WeaponFactory::GetAttackAnimationTrigger(c.id), c.attack);
    EXPECT_EQ(WeaponFactory::HasWeaponAttackReleaseEvent(c.id), c.releaseEvent);
    EXPECT_FLOAT_EQ(WeaponFactory::GetWeaponAttackReleaseTiming(c.id), c.releaseTiming);
    EXPECT_EQ(WeaponFactory::GetOffsetPosition(c.id), c.offset);
  }
}

TEST_F(WeaponFactoryTest, AMadeWeaponSitsOnTheWeaponLayerAtItsOffsetReadyToThrow) {
  Platform::Node* hand = Platform::Node::Create("Hand");
  // The parent is moved off the origin so that a local offset can be told from a world one. A
  // shield put at world (0, 0, 1) under this hand would have local position (-3, -1, -1) and fail
  // the check below.
  hand->SetPosition({3, 1, 2});
  Project::WeaponBase* shield = WeaponFactory::CreateWeapon(WeaponId::SHIELD, 1, nullptr, hand);
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->GetNode()->Parent(), hand);
  EXPECT_EQ(shield->GetNode()->Layer(), Project::LayerId::WEAPON);
  EXPECT_EQ(shield->GetNode()->LocalPosition(), glm::vec3(0, 0, 1));
  EXPECT_EQ(shield->GetWeaponId(), WeaponId::SHIELD);
  // The collider's node is checked as well as the root, because a layer set on the root alone
  // would pass the earlier check.
  EXPECT_EQ(shield->CatchCollider()->GetNode()->Layer(), Project::LayerId::WEAPON);
  EXPECT_EQ(shield->ShootState(), Project::WeaponBase::ShootStateType::Stopped);

  Project::Bow* bow = WeaponFactory::CreateBow(hand, nullptr);
  ASSERT_NE(bow, nullptr);
  EXPECT_EQ(bow->GetWeaponId(), WeaponId::ARROW_AND_BOW);
  EXPECT_EQ(bow->GetNode()->Layer(), Project::LayerId::WEAPON);
  // A held bow takes part in no contact until it is thrown.
  EXPECT_FALSE(bow->CatchCollider()->GetNode()->ActiveSelf());
  // An enemy's throw turns on the catch collider only; the shoot collider has to stay off for this
  // usage.
  bow->Shoot(Project::WeaponUsage::EnemyAttack, {0, 0, -2}, 0, 3, 6, nullptr);
  EXPECT_TRUE(bow->CatchCollider()->GetNode()->ActiveSelf());
  EXPECT_FALSE(bow->ShootCollider()->GetNode()->ActiveSelf());
}

TEST_F(WeaponFactoryTest, WeaponsThatCannotBeMadeCostOneWarningNamingTheIdAndTheTemplate) {
  TestSupport::TempAssets assets;
  // This template parses and has a child but no weapon component, so any part of its tree that
  // outlived the failure would show up in the parent's child count.
  assets.Write("Ingame/Weapon/Weapon_012", R"({"name": "NotAWeapon", "children": [{"name": "Part"}]})");
  struct Case {
    const char* name;
    int id, skin;
    const char* fragment;
  } cases[] = {
      {"no weapon 7", 7, 1, "Ingame/Weapon/Weapon_007"},
      {"no such arrow skin", 1, 99, "Ingame/Weapon/Weapon_001_099"},
      {"a template without a weapon", 12, 1, "Ingame/Weapon/Weapon_012"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::Node* parent = Platform::Node::Create("Parent");
    // A new capture for each case starts the counts at zero, so one case's warning cannot satisfy
    // the next.
    Platform::Log::Capture log;
    EXPECT_EQ(WeaponFactory::CreateWeapon(c.id, c.skin, nullptr, parent), nullptr);
    // The sum rules out a second message of either level. With the Contains checks below, the
    // single message must be a warning that holds both the path and, for instance, "weapon 7".
    EXPECT_EQ(log.Count(Level::Warning) + log.Count(Level::Error), 1u);
    EXPECT_TRUE(log.Contains(Level::Warning, c.fragment));
    EXPECT_TRUE(log.Contains(Level::Warning, "weapon " + std::to_string(c.id)));
    EXPECT_EQ(parent->ChildCount(), 0u) << "nothing is left behind";
  }
}

TEST_F(WeaponFactoryTest, ANegativeDamageIsRefusedWhenTheTemplateLoads) {
  TestSupport::TempAssets assets;
  // The override has to be written before CreateWeapon loads the template, and the weapon
  // component is present, so the negative number is the reason for the refusal.
  assets.Write("Ingame/Weapon/Weapon_002", R"({"name": "Weapon_002", "components": [
      {"type": "LinearShootWeapon", "_damage": -3}]})");
  Platform::Log::Capture log;
  EXPECT_EQ(WeaponFactory::CreateWeapon(WeaponId::AXE, 1, nullptr, nullptr), nullptr);
  // A refused value is reported as an error, unlike the warnings for weapons that cannot be made,
  // and the total of one means the factory adds no warning of its own on top.
  ASSERT_EQ(log.Count(Level::Error) + log.Count(Level::Warning), 1u);
  EXPECT_TRUE(log.Contains(Level::Error, "Weapon_002"));
  EXPECT_TRUE(log.Contains(Level::Error, "_damage"));
}

}  // namespace
