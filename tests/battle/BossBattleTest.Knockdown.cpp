// A catching boss: hits in catch mode, and the knockdown sequence, switched on here with mode-change
// hit points of the test's choosing (the shipped bosses have none).
#include <gtest/gtest.h>

#include "battle/BossBattleFixture.h"
#include "platform/ui/Text.h"
#include "weapons/Bow.h"

namespace {

using BossBattleTestSupport::BossBattleFixture;
using Mode = Project::BossBattleData::Mode;
using Hand = Project::BossBattle::HandState;

class BossKnockdownTest : public BossBattleFixture {
 protected:
  void SetUp() override { SetServerValues(R"({"PLAYER_DEFAULT_HP": 50})"); }
  // The weapon hand of a catching fight, thrown back: it hits the boss.
  void HitBossInCatch() {
    Project::WeaponBase* w = PlayerArrow();
    ASSERT_NE(w, nullptr);
    HitBoss(w);
  }
};

TEST_F(BossKnockdownTest, ACatchingBossTakesEveryHitAndStaysInCatchWithoutModeChangeHp) {
  ASSERT_NE(StartFight(CATCH_STAGE, CATCH_SECTION), nullptr);
  ASSERT_EQ(TheBoss()->ModeChangeHp(), 0) << "the shipped boss never changes its mode";
  EXPECT_EQ(Fight()->Data().currentMode, Mode::Catch);
  EXPECT_EQ(Fight()->GetHandState(), Hand::CatchControl);
  EXPECT_TRUE(_scene->RightFPHand()->GetNode()->ActiveInHierarchy()) << "a catching fight is seen first-person";
  const int hp = TheBoss()->Hp();
  _scene->MutableEnemyBattleData().waitWeaponHitCount = 2;
  HitBossInCatch();
  HitBossInCatch();  // no half-second shield in catch mode
  EXPECT_EQ(TheBoss()->Hp(), hp - 2);
  EXPECT_EQ(_scene->GetEnemyBattleData().waitWeaponHitCount, 0);
  RunFrames(2);
  EXPECT_EQ(Fight()->Data().currentMode, Mode::Catch);
}

TEST_F(BossKnockdownTest, AtTheModeChangeHpTheBossFallsDropsItsBowAndTheFightTurnsToRapidFire) {
  ASSERT_NE(StartFight(CATCH_STAGE, CATCH_SECTION), nullptr);
  TheBoss()->SetModeChangeHp(TheBoss()->Hp() - 1);
  HitBossInCatch();
  EXPECT_FALSE(BossEnemy()->IsDamaged()) << "the hit that knocks it down plays no flinch";
  RunFrames(1);
  ASSERT_EQ(Fight()->Data().currentMode, Mode::Catch_Knockdown);
  EXPECT_TRUE(BossEnemy()->IsDamaged()) << "down";
  EXPECT_EQ(View()->CatchTheArrowText()->GetText(), Project::IngameScene::TELOP_TEXT_CATCH_IT);
  Project::Bow* bow = nullptr;
  for (const auto& ref : BossEnemy()->ShotWeapons())
    if (auto* b = dynamic_cast<Project::Bow*>(ref.Get())) bow = b;
  ASSERT_NE(bow, nullptr) << "the boss throws its bow";

  // The bow is caught (as the catch test takes a weapon: off the boss's list, into the hand).
  BossEnemy()->DetachShootWeapon(bow);
  _scene->MutableEnemyBattleData().weaponCatchFinishedCount = 1;
  RunFrames(30);
  EXPECT_EQ(Fight()->Data().currentMode, Mode::Catch_Knockdown) << "down for a second at least";
  RunFrames(31);
  ASSERT_EQ(Fight()->Data().currentMode, Mode::Catch_GripBow);
  EXPECT_FALSE(View()->CatchTheArrowText()->GetNode()->ActiveInHierarchy());
  RunSeconds(0.5f);
  ASSERT_EQ(Fight()->Data().currentMode, Mode::Catch_Getup);
  EXPECT_FALSE(BossEnemy()->IsDamaged()) << "getting up";
  EXPECT_FALSE(_scene->RightFPHand()->GetNode()->ActiveInHierarchy()) << "the rapid-fire camera is behind the player";
  RunSeconds(2.5f);
  RunFrames(2);  // the mode timer's sums of frame times may land a frame late
  ASSERT_EQ(Fight()->Data().currentMode, Mode::Catch_Angry);
  RunSeconds(3.6f);
  ASSERT_EQ(Fight()->Data().currentMode, Mode::RapidFire);
  EXPECT_EQ(View()->Markers().CounterMarkerVisibleCount(), 1);

  // Rapid fire now hurts it, once a half second, until it falls.
  const int hp = TheBoss()->Hp();
  HitBoss(PlayerArrow());
  HitBoss(PlayerArrow());
  EXPECT_EQ(TheBoss()->Hp(), hp - 1);
  TheBoss()->Damage(TheBoss()->Hp(), false);
  RunFrames(1);
  EXPECT_TRUE(Fight()->IsOver());
  EXPECT_TRUE(BossEnemy()->IsBeated());
}

TEST_F(BossKnockdownTest, TheDroppedBowReachingThePlayerEndsTheFight) {
  ASSERT_NE(StartFight(CATCH_STAGE, CATCH_SECTION), nullptr);
  TheBoss()->SetModeChangeHp(TheBoss()->Hp() - 1);
  HitBossInCatch();
  RunFrames(1);
  ASSERT_EQ(Fight()->Data().currentMode, Mode::Catch_Knockdown);
  for (const auto& ref : BossEnemy()->ShotWeapons())
    if (Project::WeaponBase* w = ref.Get()) w->SetDurationToPlayer(0.0f, 1.0f);
  RunFrames(1);
  EXPECT_EQ(_scene->PlayerHp(), 0);
  EXPECT_EQ(_scene->GetState(), Project::IngameScene::State::CatchFailed);
}

}  // namespace
