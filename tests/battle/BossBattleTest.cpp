// The boss fight on shipped boss sections: the intro into the fight, rapid fire's rhythm, the hits
// that count, boss weapons shot down, what an arrived weapon costs, the boss's throwing clock, the
// hint telops and the win.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "battle/BossBattleFixture.h"
#include "platform/ui/Text.h"
#include "support/CaseNames.h"
#include "weapons/Bow.h"
#include "weapons/WeaponFactory.h"

namespace {

using BossBattleTestSupport::BossBattleFixture;
using Mode = Project::BossBattleData::Mode;
using Phase = Project::IngameScene::PlayingPhase;
using State = Project::IngameScene::State;

// Runs the rapid fire tests with 50 hit points. SetUp sets them before a test calls StartFight.
// The parameterized suites below derive from BossBattleFixture instead, so this value does not
// reach them.
class BossBattleTest : public BossBattleFixture {
 protected:
  // Enough hit points that the boss's own throws never end a test that is about something else.
  void SetUp() override { SetServerValues(R"({"PLAYER_DEFAULT_HP": 50})"); }
  // Gives an empty string both when the text object is missing and when it is hidden, so comparing
  // against a hint also proves that the hint is on screen.
  std::string Telop() const {
    const Platform::UI::Text* text = View()->CatchTheArrowText();
    return text && text->GetNode()->ActiveInHierarchy() ? text->GetText() : std::string();
  }
};

TEST_F(BossBattleTest, TheIntroOpensARapidFireFightWithGaugeBannerMarkerAndHint) {
  ASSERT_NE(StartFight(RAPID_FIRE_STAGE, RAPID_FIRE_SECTION), nullptr);
  EXPECT_EQ(Fight()->Data().currentMode, Mode::RapidFire);
  EXPECT_TRUE(View()->GetBossHpView()->GetNode()->ActiveInHierarchy());
  EXPECT_EQ(View()->GetBossHpView()->MaxHp(), TheBoss()->MaxHp());
  EXPECT_TRUE(View()->BossBattleImage()->GetNode()->ActiveInHierarchy());
  EXPECT_EQ(View()->Markers().CounterMarkerVisibleCount(), 1);
  EXPECT_EQ(Telop(), Project::IngameScene::TELOP_TEXT_TAP_TO_SHOOT);
  EXPECT_FALSE(_scene->RightFPHand()->GetNode()->ActiveInHierarchy()) << "rapid fire is seen from behind the player";
  // The boss's first throw waits one interval, like every later one.
  EXPECT_NEAR(Fight()->BossAttackTimer(), Fight()->BossAttackInterval(), 1.0f / 60.0f + 1e-5f);
}

TEST_F(BossBattleTest, RapidFireShootsAtTheFirstTouchThenEveryIntervalWhetherOrNotTheFingerLifted) {
  ASSERT_NE(StartFight(RAPID_FIRE_STAGE, RAPID_FIRE_SECTION), nullptr);
  const glm::vec2 center = glm::vec2(Platform::Input::ScreenSize()) * 0.5f;
  // Frame numbers at which a shot was triggered, counted from the first touch as frame 0.
  std::vector<int> triggers;
  float last = Fight()->PlayerAttackTimer();
  // The attack timer runs down between shots and is set back up by a trigger, so a rise from one
  // frame to the next marks a shot. The frame counter is passed by reference to keep the numbering
  // continuous across calls.
  auto watch = [&](int frames, int& frame) {
    for (int i = 0; i < frames; ++i, ++frame) {
      RunFrames(1);
      if (Fight()->PlayerAttackTimer() > last) triggers.push_back(frame);
      last = Fight()->PlayerAttackTimer();
    }
  };
  int frame = 0;
  const size_t arrowsBefore = ThePlayer()->ShootWeapons().size();
  Down(center);
  watch(1, frame);
  ASSERT_EQ(triggers, std::vector<int>{0}) << "the first touch fires at once";
  // Twelve more frames at 60 per second cover the 0.2 s delay and end well before the next
  // trigger, so exactly one arrow has been added.
  watch(12, frame);
  EXPECT_EQ(ThePlayer()->ShootWeapons().size(), arrowsBefore + 1) << "the arrow leaves 0.2 s after the trigger";
  watch(80, frame);  // held: 0.7 s later, and again
  // A lift and a quick new touch do not fire before the interval is out.
  Up();
  watch(5, frame);
  Down(center);
  // In all, frames 0 to 157 are watched. With 42 or 43 frames between shots, triggers fall at 0,
  // 42-43, 84-86 and 126-129, and a fifth could not come before 168. The new touch at frame 98
  // must add none.
  watch(60, frame);
  ASSERT_EQ(triggers.size(), 4u);
  for (size_t i = 1; i < triggers.size(); ++i) {
    // 0.7 s is 42 frames; the 43rd allows for the timer ending slightly above zero through
    // rounding.
    EXPECT_GE(triggers[i] - triggers[i - 1], 42) << "trigger " << i;
    EXPECT_LE(triggers[i] - triggers[i - 1], 43) << "trigger " << i;
  }
}

TEST_F(BossBattleTest, RapidFireMarkerRunsAheadOfTheFinger) {
  ASSERT_NE(StartFight(RAPID_FIRE_STAGE, RAPID_FIRE_SECTION), nullptr);
  Down({200.0f, 300.0f});
  RunFrames(1);
  // The first touch puts the marker exactly on the finger; the lead applies to movement from there
  // on.
  EXPECT_EQ(Fight()->RapidFireMarkerPoint(), glm::vec2(200.0f, 300.0f));
  Move({220.0f, 280.0f});
  RunFrames(1);
  // The marker travels 1.35 times as far as the finger: 20 px right gives 200 + 27 = 227, and 20
  // px down in y gives 300 - 27 = 273.
  EXPECT_NEAR(Fight()->RapidFireMarkerPoint().x, 227.0f, 1e-3f);
  EXPECT_NEAR(Fight()->RapidFireMarkerPoint().y, 273.0f, 1e-3f);
}

TEST_F(BossBattleTest, TwoArrowsHalfASecondApartHurtTheBossOnceAndOnlyTheFirstStaysStuck) {
  ASSERT_NE(StartFight(RAPID_FIRE_STAGE, RAPID_FIRE_SECTION), nullptr);
  const int hp = TheBoss()->Hp();
  Project::WeaponBase* first = PlayerArrow();
  Project::WeaponBase* second = PlayerArrow();
  ASSERT_TRUE(first && second);
  // Hits can destroy arrows, so the references tell whether each one still exists. The raw pointer
  // is read again after its reference has been checked.
  const Platform::Ref<Project::WeaponBase> firstRef(first), secondRef(second);
  HitBoss(first);
  EXPECT_EQ(TheBoss()->Hp(), hp - 1);
  EXPECT_EQ(View()->GetBossHpView()->GetNode()->ActiveInHierarchy(), true);
  RunSeconds(0.3f);
  HitBoss(second);
  RunFrames(1);
  EXPECT_EQ(TheBoss()->Hp(), hp - 1) << "the second arrow came within the boss's half second";
  ASSERT_TRUE(firstRef);
  EXPECT_EQ(first->ShootState(), Project::WeaponBase::ShootStateType::Stopped);
  EXPECT_EQ(first->GetNode()->Parent(), BossCollider()->GetNode()) << "stuck in the boss";
  EXPECT_FALSE(secondRef);
  // Once the half second is out, the next arrow counts again.
  RunSeconds(0.25f);
  // About 0.57 s have passed since the first hit (0.3 s, one frame, 0.25 s), but just 0.27 s since
  // the second. This hit counting shows that an ignored arrow does not restart the half second.
  HitBoss(PlayerArrow());
  EXPECT_EQ(TheBoss()->Hp(), hp - 2);
}

TEST_F(BossBattleTest, AnArrowOffTheBossIsDestroyedAndTheBossUntouched) {
  ASSERT_NE(StartFight(RAPID_FIRE_STAGE, RAPID_FIRE_SECTION), nullptr);
  const int hp = TheBoss()->Hp();
  Project::WeaponBase* arrow = PlayerArrow();
  const Platform::Ref<Project::WeaponBase> ref(arrow);
  // The event goes straight to the fight with nothing but the arrow in it, so the result does not
  // depend on a flight or a collision.
  Fight()->OnStageEvent(Project::StageMeshEvent_OnHitWeaponToEnemy(arrow, nullptr, nullptr));  // spent
  RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(TheBoss()->Hp(), hp);
}

TEST_F(BossBattleTest, ABossWeaponShotDownIsBlownAwayFromTheArrowAndNeverReachesThePlayer) {
  ASSERT_NE(StartFight(RAPID_FIRE_STAGE, RAPID_FIRE_SECTION), nullptr);
  Project::WeaponBase* arrow = PlayerArrow();
  const Platform::Ref<Project::WeaponBase> arrowRef(arrow);
  arrow->GetNode()->SetPosition({0.0f, 100.0f, 0.0f});
  // The weapon is offset from the arrow by (3, 4, 0), which has length 5. The direction away from
  // the arrow is therefore (0.6, 0.8, 0), and the expected force is that direction times 8.
  BossBattleTestSupport::BlownWeapon* weapon = BossWeapon({3.0f, 104.0f, 0.0f});
  weapon->SetDurationToPlayer(0.05f, 1.0f);
  const int hp = _scene->PlayerHp();
  Fight()->OnStageEvent(Project::StageMeshEvent_OnHitWeaponToWeapon(arrow, weapon));
  EXPECT_NEAR(weapon->blowOffForce.x, 8.0f * 0.6f, 1e-4f);
  EXPECT_NEAR(weapon->blowOffForce.y, 8.0f * 0.8f, 1e-4f);
  EXPECT_EQ(Stage()->CountEnemyShootWeapons(_scene->CurrentSectionId(), _scene->CurrentGroupId()), 0);
  EXPECT_EQ(Fight()->ShotDownCount(), 1);
  // Four times the 0.05 s the weapon had left to reach the player, so an arrival that was not
  // called off would show in the hit points.
  RunSeconds(0.2f);
  EXPECT_FALSE(arrowRef);
  EXPECT_EQ(_scene->PlayerHp(), hp);
}

struct ArrivalCase {
  const char* name;
  int maxHp;
  bool bow;
  int hpAfter;
  bool lost;
  // GoogleTest finds this overload by argument type and prints the case name in failure messages
  // instead of the raw bytes.
  friend void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }
};
class BossArrivalTest : public BossBattleFixture, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(BossArrivalTest, AnArrivedBowTakesEveryHitPointAnythingElseOne) {
  const ArrivalCase& c = GetParam();
  // Doubled braces are fmt's escape for literal ones: a maxHp of 3 yields {"PLAYER_DEFAULT_HP":
  // 3}.
  SetServerValues(fmt::format(R"({{"PLAYER_DEFAULT_HP": {}}})", c.maxHp));
  ASSERT_NE(StartFight(RAPID_FIRE_STAGE, RAPID_FIRE_SECTION), nullptr);
  Project::WeaponBase* weapon = nullptr;
  if (c.bow) {
    weapon = Project::WeaponFactory::CreateBow(TheBoss()->GetNode()->Parent(), BossEnemy()->GetCharacter());
    ASSERT_NE(weapon, nullptr);
    // The factory's bow has to be listed among the boss's shot weapons by hand here.
    BossEnemy()->AddShotWeapon(weapon);
  } else {
    weapon = EnemyWeapon(BossEnemy(), {0.0f, -50.0f, 0.0f});
  }
  weapon->GetNode()->SetPosition({0.0f, -50.0f, 0.0f});
  weapon->Shoot(Project::WeaponUsage::EnemyAttack, glm::vec3(0.0f), 0.0f, 0.0f, 0.0f, {});
  // With no time left, the weapon arrives in the single frame run next.
  weapon->SetDurationToPlayer(0.0f, 1.0f);
  RunFrames(1);
  EXPECT_EQ(_scene->PlayerHp(), c.hpAfter);
  // Comparing with c.lost also checks the surviving case, where the state must not be CatchFailed.
  EXPECT_EQ(_scene->GetState() == State::CatchFailed, c.lost);
  EXPECT_EQ(Fight()->IsOver(), c.lost);
  if (c.lost) {
    EXPECT_FALSE(Stage()->HasStageEventCallback()) << "a lost fight stops hearing the stage";
  }
}

// An axe takes 1 to 0 and loses, or 3 to 2 and plays on. The bow starts at 5, where a loss of one
// point would leave 4, so ending at 0 can't be mistaken for ordinary damage.
INSTANTIATE_TEST_SUITE_P(Cases, BossArrivalTest,
                         ::testing::Values(ArrivalCase{"AxeAtOneHp", 1, false, 0, true},
                                           ArrivalCase{"AxeAtThreeHp", 3, false, 2, false},
                                           ArrivalCase{"BowAtFiveHp", 5, true, 0, true}),
                         TestSupport::CaseName());

TEST_F(BossBattleTest, TheBossThrowingClockStandsWhileItIsHurtOrWindingUp) {
  ASSERT_NE(StartFight(RAPID_FIRE_STAGE, RAPID_FIRE_SECTION), nullptr);
  const float start = Fight()->BossAttackTimer();
  BossEnemy()->PlayDamageMotion();
  RunSeconds(0.4f);
  EXPECT_FLOAT_EQ(Fight()->BossAttackTimer(), start) << "hurt";
  // The damage motion has to end between 0.4 s and 0.6 s after it starts; changing its length
  // outside that range breaks one of the two checks.
  RunSeconds(0.2f);
  EXPECT_LT(Fight()->BossAttackTimer(), start) << "the damage motion is over";
  // Out of time: the boss winds up, and the clock waits for the release to start it again.
  ASSERT_TRUE(RunUntil([&] { return BossEnemy()->IsShotStandby(); }, 120));
  const float windingUp = Fight()->BossAttackTimer();
  RunFrames(5);
  EXPECT_FLOAT_EQ(Fight()->BossAttackTimer(), windingUp);
  ASSERT_TRUE(RunUntil([&] { return !BossEnemy()->IsShotStandby(); }, 120));
  // The release is noticed after the frame in which it happened, so the restarted clock may
  // already have lost one frame.
  EXPECT_NEAR(Fight()->BossAttackTimer(), Fight()->BossAttackInterval(), 1.0f / 60.0f)
      << "the next throw counts from this one's release";
}

struct TelopCase {
  const char* name;
  int stage;
  int section;
  bool shown;
  friend void PrintTo(const TelopCase& c, std::ostream* os) { *os << c.name; }
};
class BossTelopTest : public BossBattleFixture, public ::testing::WithParamInterface<TelopCase> {};

TEST_P(BossTelopTest, HintsOnlyOnTheFirstStagesAndOnlyInRapidFire) {
  const TelopCase& c = GetParam();
  ASSERT_NE(StartFight(c.stage, c.section), nullptr);
  const Platform::UI::Text* text = View()->CatchTheArrowText();
  // The text may be missing altogether, hence the null check first. False means that this
  // particular hint is not showing, not that the screen has no telop.
  const bool tapToShoot =
      text && text->GetNode()->ActiveInHierarchy() && text->GetText() == Project::IngameScene::TELOP_TEXT_TAP_TO_SHOOT;
  EXPECT_EQ(tapToShoot, c.shown);
  // The steps below read the text without a null check, which is valid just for the cases that
  // showed it.
  if (!c.shown) return;
  BossWeapon({0.0f, 100.0f, 0.0f});
  RunFrames(1);
  EXPECT_EQ(text->GetText(), Project::IngameScene::TELOP_TEXT_SHOOT_IT_DOWN);
  // Clearing the air must bring the first hint back, so the choice follows the weapons in flight
  // and is not a one-time switch.
  BossEnemy()->DestroyShootWeapons();
  RunFrames(1);
  EXPECT_EQ(text->GetText(), Project::IngameScene::TELOP_TEXT_TAP_TO_SHOOT);
}

// Stages 5 and 15 differ in stage number on the same section number, while stage 10 covers the
// catch fight.
INSTANTIATE_TEST_SUITE_P(Cases, BossTelopTest,
                         ::testing::Values(TelopCase{"RapidFireStage5", 5, 4, true},
                                           TelopCase{"RapidFireStage15", 15, 4, false},
                                           TelopCase{"CatchStage10", 10, 4, false}),
                         TestSupport::CaseName());

TEST_F(BossBattleTest, TheBeatenBossFallsItsGaugeGoesAndTheSectionIsWon) {
  ASSERT_NE(StartFight(RAPID_FIRE_STAGE, RAPID_FIRE_SECTION), nullptr);
  // A weapon is put in the air before the win so that the zero count below proves the win removes
  // it.
  BossWeapon({0.0f, 100.0f, 0.0f});
  // Damaging by the full remaining hit points ends the fight in one call, without arrows or the
  // half-second wait between hits.
  TheBoss()->Damage(TheBoss()->Hp(), false);
  RunFrames(1);
  EXPECT_TRUE(Fight()->IsOver());
  EXPECT_TRUE(BossEnemy()->IsBeated());
  EXPECT_EQ(Stage()->CountEnemyShootWeapons(_scene->CurrentSectionId(), _scene->CurrentGroupId()), 0);
  EXPECT_FALSE(Stage()->HasStageEventCallback());
  RunSeconds(1.2f);
  EXPECT_TRUE(View()->GetBossHpView()->GetNode()->ActiveInHierarchy()) << "the empty gauge stays a moment";
  // The gauge must disappear between roughly 1.2 s and 1.4 s after the win.
  RunSeconds(0.2f);
  EXPECT_FALSE(View()->GetBossHpView()->GetNode()->ActiveInHierarchy());
  EXPECT_FALSE(View()->BossBattleImage()->GetNode()->ActiveInHierarchy());
  // Waits for whatever state follows Playing, for up to 90 frames, so that a wrong outcome is
  // reported by the next check rather than as a timeout.
  ASSERT_TRUE(RunUntil([&] { return _scene->GetState() != State::Playing; }, 90));
  EXPECT_EQ(_scene->GetState(), State::SectionAllBeat);
}

}  // namespace
