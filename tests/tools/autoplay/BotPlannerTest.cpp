// The bot's decisions from hand-made observations: the tap at home, the catch marker put on the
// weapon that arrives first, the counter row swung onto an enemy and never onto a hostage, the aim
// held long enough before the lift, and the same run for the same seed.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <vector>

#include "tools/autoplay/BotPlanner.h"

namespace {

using Autoplay::BotObservation;
using Autoplay::BotPlanner;
using Autoplay::BotSkill;
using Autoplay::BotView;
using Autoplay::FingerCommand;
using Autoplay::SeenActor;
using Autoplay::SeenWeapon;
using Action = FingerCommand::Action;

constexpr double FRAME = 1.0 / 60.0;

// A steady hand: quick, exact and fast, so the geometry shows without noise.
BotSkill SteadyHand() {
  BotSkill s = BotSkill::Good();
  s.aimError = 0.0f;
  s.reactionDelay = 0.1f;
  return s;
}

class BotPlannerTest : public ::testing::Test {
 protected:
  BotPlannerTest() { _o.layout.canvasScale = 0.5f; }
  FingerCommand Step(BotView view) {
    _o.view = view;
    _o.time = _frame++ * FRAME;
    return _planner.Plan(_o);
  }
  // Runs frames of view; the commands in order.
  std::vector<FingerCommand> Run(BotView view, int frames) {
    std::vector<FingerCommand> out;
    for (int i = 0; i < frames; ++i) out.push_back(Step(view));
    return out;
  }
  glm::vec2 CatchMarker() const { return _o.layout.CatchMarker(_planner.Finger(), _planner.DragStart()); }
  glm::vec2 CounterMarker(int i) const { return _o.layout.CounterMarker(CatchMarker(), _o.counterMarkers, i); }

 public:
  static SeenWeapon Weapon(int id, glm::vec2 screen, float timeToArrive) {
    SeenWeapon w;
    w.id = id;
    w.screen = screen;
    w.distance = timeToArrive * 5.0f;
    w.timeToArrive = timeToArrive;
    return w;
  }
  static SeenActor Actor(int id, glm::vec2 screen, float radius = 20.0f) {
    SeenActor a;
    a.id = id;
    a.screen = screen;
    a.screenRadius = radius;
    return a;
  }

 protected:
  BotObservation _o;
  BotPlanner _planner{SteadyHand(), 1};
  int _frame = 0;
};

TEST_F(BotPlannerTest, TapsTheHomeScreenOnceItHasSeenIt) {
  const auto commands = Run(BotView::Home, 30);
  int firstDown = -1;
  for (int i = 0; i < 30; ++i)
    if (commands[i].action == Action::Down && firstDown < 0) firstDown = i;
  ASSERT_GE(firstDown, 0);
  EXPECT_GE(firstDown * FRAME, SteadyHand().reactionDelay - 1e-9);
  EXPECT_EQ(commands[firstDown + 1].action, Action::Up);  // a tap, not a drag
  EXPECT_EQ(commands[firstDown].position, commands[firstDown + 1].position);
  EXPECT_EQ(commands[firstDown].position, glm::vec2(270.0f, 432.0f));
  // A home screen that stays (a tap that did not take) is tapped again, not hammered.
  const auto later = Run(BotView::Home, 120);
  int downs = 0;
  for (const auto& c : later) downs += c.action == Action::Down;
  EXPECT_EQ(downs, 2);
}

TEST_F(BotPlannerTest, PutsTheCatchMarkerOnTheWeaponThatArrivesFirst) {
  // The near one on the screen arrives later; a weapon behind the camera is no target.
  SeenWeapon behind = Weapon(9, {270.0f, 480.0f}, 0.1f);
  behind.inFront = false;
  _o.weapons = {Weapon(1, {300.0f, 500.0f}, 2.0f), Weapon(2, {100.0f, 800.0f}, 0.8f), behind};
  auto commands = Run(BotView::Catch, 5);
  for (const auto& c : commands) EXPECT_EQ(c.action, Action::None) << "moved before its reaction time";
  commands = Run(BotView::Catch, 20);
  EXPECT_EQ(_planner.TargetWeaponId(), 2);
  ASSERT_TRUE(_planner.FingerDown());
  EXPECT_LT(glm::distance(CatchMarker(), glm::vec2(100.0f, 800.0f)), 2.0f);

  // The weapon moves on the screen and the marker follows it.
  _o.weapons[1].screen = {180.0f, 700.0f};
  Run(BotView::Catch, 10);
  EXPECT_LT(glm::distance(CatchMarker(), glm::vec2(180.0f, 700.0f)), 2.0f);

  // Caught (gone from the sky): the next one comes next, without lifting the finger.
  _o.weapons.erase(_o.weapons.begin() + 1);
  commands = Run(BotView::Catch, 20);
  for (const auto& c : commands) EXPECT_NE(c.action, Action::Up);
  EXPECT_EQ(_planner.TargetWeaponId(), 1);
  EXPECT_LT(glm::distance(CatchMarker(), glm::vec2(300.0f, 500.0f)), 2.0f);
}

TEST_F(BotPlannerTest, AWeaponLowOnTheScreenIsReachedFromATouchBelowItsOffset) {
  // The marker's offset would put the touch below the screen: the touch begins at the edge and
  // the drag carries the marker the rest of the way.
  _o.weapons = {Weapon(1, {60.0f, 40.0f}, 1.0f)};
  Run(BotView::Catch, 30);
  ASSERT_TRUE(_planner.FingerDown());
  EXPECT_GE(_planner.DragStart().y, 1.0f);
  EXPECT_GE(_planner.Finger().x, 1.0f);
  EXPECT_LT(glm::distance(CatchMarker(), glm::vec2(60.0f, 40.0f)), 2.0f);
}

TEST(BotPlanner, AClumsyFingerMissesBesideTheWeaponAndFlinchesFromOneThatLooms) {
  BotPlanner planner(BotSkill::Clumsy(), 3);
  BotObservation o;
  o.view = BotView::Catch;
  SeenWeapon w{1, {270.0f, 500.0f}, 8.0f, 2.0f, 40.0f, true};
  o.weapons = {w};
  int frame = 0;
  auto run = [&](int frames) {
    FingerCommand last;
    for (int i = 0; i < frames; ++i) {
      o.time = frame++ * FRAME;
      last = planner.Plan(o);
    }
    return last;
  };
  run(90);
  ASSERT_TRUE(planner.FingerDown());
  // It lands beside the weapon: further from its middle than the weapon reaches.
  const glm::vec2 marker = o.layout.CatchMarker(planner.Finger(), planner.DragStart());
  EXPECT_GT(glm::distance(marker, w.screen), w.screenRadius);
  // The weapon comes closer and looms larger than the finger's nerve: the finger comes off and
  // stays off while it is there.
  o.weapons[0].screenRadius = 0.3f * o.screenSize.y;
  EXPECT_EQ(run(1).action, Action::Up);
  for (int i = 0; i < 30; ++i) EXPECT_NE(run(1).action, Action::Down);
}

TEST_F(BotPlannerTest, AimsTheRowAtAnEnemyWithNoMarkerOnAHostageAndHoldsBeforeTheLift) {
  _o.weapons = {Weapon(1, {270.0f, 400.0f}, 1.0f)};
  Run(BotView::Catch, 20);
  ASSERT_TRUE(_planner.FingerDown());
  // Three weapons caught. Marker 0 on the enemy would put marker 2 (4 units = 84 px right) on the
  // hostage standing there.
  _o.weapons.clear();
  _o.counterMarkers = 3;
  const glm::vec2 enemy{200.0f, 650.0f}, hostage{284.0f, 650.0f};
  _o.enemies = {Actor(5, enemy)};
  _o.hostages = {Actor(1, hostage, 25.0f)};
  const double aimStart = _frame * FRAME;
  double liftAt = -1.0;
  for (int i = 0; i < 120 && liftAt < 0.0; ++i) {
    const FingerCommand c = Step(BotView::Aim);
    EXPECT_NE(c.action, Action::Down) << "the drag of the catch goes on into the aim";
    for (int m = 0; m < 3; ++m)
      EXPECT_GT(glm::distance(CounterMarker(m), hostage), 25.0f) << "marker " << m << " on the hostage, frame " << i;
    if (c.action == Action::Up) liftAt = _o.time;
  }
  ASSERT_GE(liftAt, 0.0) << "never threw";
  EXPECT_GE(liftAt - aimStart, 0.3);
  // No outline ever showed: the aim waited for it a while before it held.
  EXPECT_GE(liftAt - aimStart, BotPlanner::OUTLINE_PATIENCE + SteadyHand().aimHoldTime - FRAME);
  EXPECT_EQ(_planner.AimEnemyId(), 5);
  bool covered = false;
  for (int m = 0; m < 3; ++m) covered = covered || glm::distance(CounterMarker(m), enemy) <= 20.0f;
  EXPECT_TRUE(covered);
}

TEST(BotPlanner, AThrowWhosePathCrossesAHostageIsNotMade) {
  // The nearer enemy for the finger (5) has a hostage beside the marker's spot; the other (6) is
  // clear. Whether 5 may be aimed at depends on where the hostage stands in depth.
  struct Case {
    glm::vec2 hostage;
    float distance;  // 0: unknown
    int expected;
  };
  const Case cases[] = {
      {{245.0f, 585.0f}, 0.0f, 5},   // judged by the marker alone: off the hostage
      {{245.0f, 585.0f}, 8.0f, 6},   // in front of 5: across the weapon's way from the hand
      {{200.0f, 660.0f}, 16.0f, 6},  // just behind 5: in the way of a weapon that flies through
      {{200.0f, 720.0f}, 16.0f, 5},  // well behind 5
  };
  for (const Case& c : cases) {
    BotPlanner planner(SteadyHand(), 1);
    BotObservation o;
    o.layout.canvasScale = 0.5f;
    o.view = BotView::Catch;
    o.weapons = {{1, {300.0f, 400.0f}, 5.0f, 1.0f, 0.0f, true}};
    for (int i = 0; i < 20; ++i) {
      o.time = i * FRAME;
      planner.Plan(o);
    }
    o.weapons.clear();
    o.view = BotView::Aim;
    o.counterMarkers = 1;
    o.enemies = {{5, {200.0f, 600.0f}, 20.0f, 12.0f, false}, {6, {450.0f, 650.0f}, 20.0f, 12.0f, false}};
    o.hostages = {{1, c.hostage, 30.0f, c.distance, false}};
    o.time += FRAME;
    planner.Plan(o);
    EXPECT_EQ(planner.AimEnemyId(), c.expected) << c.hostage.x << "," << c.hostage.y << " at " << c.distance;
  }
}

// A picture of the throw in which everything aimed left of x = 250 flies near a hostage.
class LeftIsDangerous : public Autoplay::ThrowPreview {
 public:
  Outcome Preview(glm::vec2, glm::vec2 markerPoint, int) const override {
    return {markerPoint.x >= 250.0f, markerPoint.x < 250.0f};
  }
};

TEST_F(BotPlannerTest, ThePictureOfTheThrowDecidesWhereItMayGo) {
  _o.weapons = {Weapon(1, {300.0f, 400.0f}, 1.0f)};
  Run(BotView::Catch, 20);
  _o.weapons.clear();
  _o.counterMarkers = 1;
  // The nearer enemy (5) stands where every throw is pictured near a hostage.
  _o.enemies = {Actor(5, {200.0f, 600.0f}), Actor(6, {450.0f, 650.0f})};
  const LeftIsDangerous preview;
  _o.throwPreview = &preview;
  Step(BotView::Aim);
  EXPECT_EQ(_planner.AimEnemyId(), 6);
  _o.throwPreview = nullptr;
}

// A picture of the throw in which weapons fly to the left of where they are aimed.
class ThrowsFlyLeft : public Autoplay::ThrowPreview {
 public:
  Outcome Preview(glm::vec2, glm::vec2 markerPoint, int) const override { return {markerPoint.x >= 230.0f, false}; }
};

TEST_F(BotPlannerTest, ThrowsThatFlyPastTheBodyAreAimedOffIt) {
  _o.weapons = {Weapon(1, {300.0f, 400.0f}, 1.0f)};
  Run(BotView::Catch, 20);
  _o.weapons.clear();
  _o.counterMarkers = 1;
  _o.enemies = {Actor(5, {200.0f, 600.0f})};
  const ThrowsFlyLeft preview;
  _o.throwPreview = &preview;
  Run(BotView::Aim, 10);
  EXPECT_EQ(_planner.AimEnemyId(), 5);
  EXPECT_GE(CounterMarker(0).x, 230.0f - 2.0f);
  EXPECT_LT(CounterMarker(0).x, 200.0f + 4.0f * 20.0f + 2.0f);
  _o.throwPreview = nullptr;
}

// A picture of the throw in which every way onto the enemy passes a hostage closely, and only the
// ways left of x = 190 would meet him.
class CloseShave : public Autoplay::ThrowPreview {
 public:
  Outcome Preview(glm::vec2, glm::vec2 markerPoint, int) const override {
    return {std::abs(markerPoint.x - 200.0f) <= 20.0f, true, markerPoint.x < 190.0f};
  }
};

TEST_F(BotPlannerTest, WhenNoWideAimReachesAnEnemyACloseOneThatMeetsNoHostageIsTaken) {
  _o.weapons = {Weapon(1, {300.0f, 400.0f}, 1.0f)};
  Run(BotView::Catch, 20);
  _o.weapons.clear();
  _o.counterMarkers = 1;
  _o.enemies = {Actor(5, {200.0f, 600.0f})};
  const CloseShave preview;
  _o.throwPreview = &preview;
  bool lifted = false;
  for (int i = 0; i < 120 && !lifted; ++i) lifted = Step(BotView::Aim).action == Action::Up;
  EXPECT_TRUE(lifted);
  EXPECT_EQ(_planner.AimEnemyId(), 5);
  EXPECT_GE(CounterMarker(0).x, 190.0f - 2.0f);
  EXPECT_LE(CounterMarker(0).x, 220.0f + 2.0f);
  _o.throwPreview = nullptr;
}

// Safe only with the marker on the enemy's very middle: a hair beside it the weapon meets his
// neighbour instead, whose blast takes the hostage next to him.
class OnlyDeadCentre : public Autoplay::ThrowPreview {
 public:
  glm::vec2 centre{0.0f};
  Outcome Preview(glm::vec2, glm::vec2 markerPoint, int) const override {
    const bool off = glm::distance(markerPoint, centre) > 0.05f;
    return {true, off, off};
  }
};

TEST_F(BotPlannerTest, TheLiftWaitsForTheMarkerRightWhereTheAimIsSafe) {
  _o.weapons = {Weapon(1, {300.0f, 400.0f}, 1.0f)};
  Run(BotView::Catch, 20);
  _o.weapons.clear();
  _o.counterMarkers = 1;
  OnlyDeadCentre preview;
  preview.centre = {420.0f, 640.0f};
  _o.enemies = {Actor(5, preview.centre)};
  _o.throwPreview = &preview;
  for (const FingerCommand& c : Run(BotView::Aim, 15)) ASSERT_NE(c.action, Action::Up);
  // The finger is there; the enemy shifts by a pixel, less than the finger counts as arrived by.
  preview.centre.x += 1.0f;
  _o.enemies = {Actor(5, preview.centre)};
  bool lifted = false;
  for (int i = 0; i < 120 && !lifted; ++i) lifted = Step(BotView::Aim).action == Action::Up;
  ASSERT_TRUE(lifted);
  EXPECT_LE(glm::distance(CounterMarker(0), preview.centre), 0.05f) << "let go with the row on the hostage";
  _o.throwPreview = nullptr;
}

TEST_F(BotPlannerTest, WeaponsStillComingAreCaughtBeforeTheThrow) {
  _o.weapons = {Weapon(1, {270.0f, 400.0f}, 1.0f)};
  Run(BotView::Catch, 20);
  // One weapon held, the row up; a second one still on its way.
  _o.counterMarkers = 1;
  _o.enemies = {Actor(5, {200.0f, 650.0f})};
  const glm::vec2 second{360.0f, 500.0f};
  _o.weapons = {Weapon(2, second, 0.8f)};
  for (const FingerCommand& c : Run(BotView::Aim, 40)) EXPECT_NE(c.action, Action::Up) << "thrown with one to catch";
  EXPECT_EQ(_planner.TargetWeaponId(), 2);
  EXPECT_LT(glm::distance(CatchMarker(), second), 2.0f);
  // Caught: the aim and the throw follow.
  _o.weapons.clear();
  _o.counterMarkers = 2;
  bool lifted = false;
  for (int i = 0; i < 120 && !lifted; ++i) lifted = Step(BotView::Aim).action == Action::Up;
  EXPECT_TRUE(lifted);
  EXPECT_EQ(_planner.AimEnemyId(), 5);
}

// A less careful player's attention slips: a weapon he never noticed is not gone for, and a turn's
// throw can go while a weapon is still on its way.
TEST(BotPlanner, SlipsOfAttentionLetAWeaponByAndSendTheThrowEarly) {
  struct Case {
    const char* name;
    float lapse, haste;
  };
  for (const Case c : {Case{"a weapon slips by", 1.0f, 0.0f}, Case{"the throw goes early", 0.0f, 1.0f}}) {
    SCOPED_TRACE(c.name);
    BotSkill skill = SteadyHand();
    skill.lapseChance = c.lapse;
    skill.hasteChance = c.haste;
    BotPlanner planner(skill, 4);
    BotObservation o;
    o.layout.canvasScale = 0.5f;
    int frame = 0;
    auto run = [&](BotView view, int frames) {
      bool lifted = false;
      for (int i = 0; i < frames; ++i) {
        o.view = view;
        o.time = frame++ * FRAME;
        lifted = planner.Plan(o).action == Action::Up || lifted;
      }
      return lifted;
    };
    o.weapons = {BotPlannerTest::Weapon(1, {270.0f, 400.0f}, 1.0f)};
    run(BotView::Catch, 30);
    EXPECT_EQ(planner.TargetWeaponId() == 0, c.lapse > 0.0f);
    // One held, one still coming: a careful player waits to catch it (WeaponsStillComingAreCaught-
    // BeforeTheThrow); a hasty one throws, and so does one who never saw it.
    o.counterMarkers = 1;
    o.enemies = {BotPlannerTest::Actor(5, {200.0f, 650.0f})};
    o.weapons = {BotPlannerTest::Weapon(2, {360.0f, 500.0f}, 0.8f)};
    EXPECT_TRUE(run(BotView::Aim, 90));
  }
}

// A picture of the throw in which any aim more than a few pixels off the enemy's middle meets the
// hostage beside him.
class OnlyTheMiddleIsSafe : public Autoplay::ThrowPreview {
 public:
  Outcome Preview(glm::vec2, glm::vec2 markerPoint, int) const override {
    const bool off = glm::distance(markerPoint, glm::vec2(200.0f, 600.0f)) > 4.0f;
    return {!off, off, off};
  }
};

TEST(BotPlanner, AShakyHandNextToAHostageAimsWithCareRatherThanNotAtAll) {
  // A miss drawn for the enemy would meet the hostage: the bot used to give up the aim for the sky
  // on one frame and take it up again on the next, and never threw.
  BotSkill shaky = SteadyHand();
  shaky.aimError = 1.0f;
  BotPlanner planner(shaky, 3);
  BotObservation o;
  o.layout.canvasScale = 0.5f;
  o.weapons = {};
  SeenWeapon w;
  w.id = 1;
  w.screen = {300.0f, 400.0f};
  w.timeToArrive = 1.0f;
  o.weapons.push_back(w);
  int frame = 0;
  auto step = [&](BotView view) {
    o.view = view;
    o.time = frame++ * FRAME;
    return planner.Plan(o);
  };
  for (int i = 0; i < 20; ++i) step(BotView::Catch);
  o.weapons.clear();
  o.counterMarkers = 1;
  SeenActor enemy;
  enemy.id = 5;
  enemy.screen = {200.0f, 600.0f};
  enemy.screenRadius = 20.0f;
  o.enemies = {enemy};
  const OnlyTheMiddleIsSafe preview;
  o.throwPreview = &preview;
  bool lifted = false;
  for (int i = 0; i < 240 && !lifted; ++i) lifted = step(BotView::Aim).action == Action::Up;
  EXPECT_TRUE(lifted);
  EXPECT_EQ(planner.AimEnemyId(), 5);
}

TEST_F(BotPlannerTest, AnAimWithOnlyHostagesInReachGoesUpIntoTheSky) {
  _o.weapons = {Weapon(1, {270.0f, 400.0f}, 1.0f)};
  Run(BotView::Catch, 20);
  _o.weapons.clear();
  _o.counterMarkers = 1;
  // The only enemy stands right in front of a hostage: every way onto him covers the hostage.
  _o.enemies = {Actor(5, {270.0f, 600.0f})};
  _o.hostages = {Actor(1, {270.0f, 600.0f}, 40.0f)};
  bool lifted = false;
  for (int i = 0; i < 120 && !lifted; ++i) lifted = Step(BotView::Aim).action == Action::Up;
  EXPECT_TRUE(lifted);
  EXPECT_EQ(_planner.AimEnemyId(), 0);
  EXPECT_GT(CounterMarker(0).y, 800.0f);
}

TEST_F(BotPlannerTest, ALiftTheGameDidNotTakeIsFollowedByANewTouchOfTheSameDrag) {
  _o.weapons = {Weapon(1, {270.0f, 400.0f}, 1.0f)};
  Run(BotView::Catch, 20);
  const glm::vec2 start = _planner.DragStart();
  _o.weapons.clear();
  _o.counterMarkers = 1;
  _o.enemies = {Actor(5, {150.0f, 700.0f})};
  // The enemy lights up as soon as the row is on him: the hold starts then.
  _o.enemies[0].outlined = true;
  const double aimStart = _frame * FRAME;
  bool lifted = false;
  for (int i = 0; i < 120 && !lifted; ++i) lifted = Step(BotView::Aim).action == Action::Up;
  ASSERT_TRUE(lifted);
  EXPECT_LT(_o.time - aimStart, SteadyHand().aimHoldTime + 0.1);
  // The game still shows the aim a while later: the finger comes down again where it was.
  const auto commands = Run(BotView::Aim, 30);
  int downs = 0;
  for (const auto& c : commands) downs += c.action == Action::Down;
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(_planner.DragStart(), start);
  // Once the throw goes, the finger is up and stays up while the game plays on.
  for (const auto& c : Run(BotView::Waiting, 10)) EXPECT_NE(c.action, Action::Down);
  EXPECT_FALSE(_planner.FingerDown());
}

// A short game of several views, fed to a planner; the command stream it answers with.
std::vector<FingerCommand> Play(const BotSkill& skill, uint32_t seed) {
  BotPlanner planner(skill, seed);
  BotObservation o;
  std::vector<FingerCommand> out;
  for (int frame = 0; frame < 400; ++frame) {
    o.time = frame * FRAME;
    o.view = frame < 60 ? BotView::Home : frame < 200 ? BotView::Catch : frame < 300 ? BotView::Aim : BotView::Waiting;
    o.weapons.clear();
    if (o.view == BotView::Catch)
      o.weapons.push_back({1, {200.0f + static_cast<float>(frame), 600.0f}, 3.0f, 1.0f, 30.0f, true});
    o.counterMarkers = o.view == BotView::Aim ? 2 : 0;
    o.enemies = {{4, {150.0f, 700.0f}, 25.0f, false}, {6, {380.0f, 720.0f}, 25.0f, false}};
    out.push_back(planner.Plan(o));
  }
  return out;
}

bool SameStream(const std::vector<FingerCommand>& a, const std::vector<FingerCommand>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].action != b[i].action || a[i].position != b[i].position) return false;
  return true;
}

TEST(BotPlanner, TheSameSeedAndSkillPlayTheSameWay) {
  for (const BotSkill& skill : {BotSkill::Good(), BotSkill::Clumsy(), BotSkill::FromLevel(0.6f)}) {
    EXPECT_TRUE(SameStream(Play(skill, 11), Play(skill, 11))) << skill.level;
  }
  // The clumsy finger's misses come from its seed.
  EXPECT_FALSE(SameStream(Play(BotSkill::Clumsy(), 11), Play(BotSkill::Clumsy(), 12)));
}

}  // namespace
