// The bot's taps on the screens between fights: each is a press and its lift, made after a look at
// the screen, on the button its seeded choice picked, and only once that button is there.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tools/autoplay/ScreenPlanner.h"

namespace {

using Autoplay::FingerCommand;
using Autoplay::ScreenKind;
using Autoplay::ScreenObservation;
using Autoplay::ScreenPlanner;
using Autoplay::ScreenPolicy;
using Action = FingerCommand::Action;

constexpr double FRAME = 1.0 / 60.0;
const glm::vec2 TAKE{100.0f, 200.0f};
const glm::vec2 DECLINE{300.0f, 200.0f};
const glm::vec2 TAP{270.0f, 480.0f};

ScreenObservation Screen(ScreenKind kind, double time, int showing = 1) {
  ScreenObservation o;
  o.kind = kind;
  o.time = time;
  o.showing = showing;
  o.tap = {true, TAP};
  o.take = {true, TAKE};
  o.decline = {true, DECLINE};
  for (size_t i = 0; i < o.stars.size(); ++i) o.stars[i] = {true, glm::vec2(50.0f + 80.0f * float(i), 400.0f)};
  return o;
}

ScreenPolicy Policy(float claim, float bonus, float skip, float rate) {
  ScreenPolicy p;
  p.claimChance = claim;
  p.bonusChance = bonus;
  p.skipVideoChance = skip;
  p.rateChance = rate;
  p.reactionDelay = 0.4;
  return p;
}

// Runs the planner on one screen (changed each frame by edit) until its first press; the press, or
// None after maxSeconds.
template <class Edit>
FingerCommand FirstPress(ScreenPlanner& planner, ScreenObservation o, Edit edit, double maxSeconds = 20.0) {
  const double start = o.time;
  for (double t = start; t < start + maxSeconds; t += FRAME) {
    o.time = t;
    edit(o);
    const FingerCommand c = planner.Plan(o);
    if (c.action == Action::Down) return c;
  }
  return {};
}
FingerCommand FirstPress(ScreenPlanner& planner, const ScreenObservation& o) {
  return FirstPress(planner, o, [](ScreenObservation&) {});
}

TEST(ScreenPlanner, TapsAfterALookLiftsOnTheNextFrameAndTapsAgainOnlyWhenTheScreenStays) {
  ScreenPlanner planner(Policy(0, 0, 0, 0), 1);
  ScreenObservation o = Screen(ScreenKind::TapToGoOn, 10.0);
  EXPECT_EQ(planner.Plan(o).action, Action::None) << "a new screen is looked at first";
  const FingerCommand press = FirstPress(planner, o);
  ASSERT_EQ(press.action, Action::Down);
  EXPECT_EQ(press.position, TAP);
  // The lift comes whatever shows next, even the fight.
  const FingerCommand lift = planner.Plan(Screen(ScreenKind::None, 11.0, 2));
  EXPECT_EQ(lift.action, Action::Up);
  EXPECT_EQ(lift.position, TAP);
  EXPECT_FALSE(planner.FingerDown());
  EXPECT_EQ(planner.Plan(Screen(ScreenKind::None, 11.1, 2)).action, Action::None);

  // A tap the screen did not take is made again, no sooner than the retap interval.
  ScreenPlanner stuck(Policy(0, 0, 0, 0), 1);
  ScreenObservation same = Screen(ScreenKind::TapToGoOn, 0.0);
  double firstAt = -1.0;
  double secondAt = -1.0;
  for (double t = 0.0; t < 20.0 && secondAt < 0.0; t += FRAME) {
    same.time = t;
    if (stuck.Plan(same).action != Action::Down) continue;
    (firstAt < 0.0 ? firstAt : secondAt) = t;
  }
  ASSERT_GE(secondAt, 0.0);
  EXPECT_GE(secondAt - firstAt, ScreenPlanner::RETAP_INTERVAL - 1e-9);
  // Nothing to answer: no tap at all.
  ScreenPlanner idle(Policy(1, 1, 1, 1), 1);
  EXPECT_EQ(FirstPress(idle, Screen(ScreenKind::None, 0.0)).action, Action::None);
}

TEST(ScreenPlanner, ChoicesFollowThePolicyAndWaitForTheButtonChosen) {
  struct Case {
    const char* name;
    ScreenKind kind;
    ScreenPolicy policy;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {"claims the box", ScreenKind::RewardChoice, Policy(1, 0, 0, 0), TAKE},
      {"gives the box up", ScreenKind::RewardChoice, Policy(0, 1, 0, 0), DECLINE},
      {"spins for the bonus", ScreenKind::CoinChoice, Policy(0, 1, 0, 0), TAKE},
      {"takes the plain coins", ScreenKind::CoinChoice, Policy(1, 0, 0, 0), DECLINE},
      {"says not now", ScreenKind::ReviewDialog, Policy(1, 1, 1, 0), DECLINE},
      {"closes an interstitial", ScreenKind::AdInterstitial, Policy(0, 0, 0, 0), TAP},
  };
  for (const Case& c : cases) {
    ScreenPlanner planner(c.policy, 7);
    // The chosen button shows only after three seconds; the other is there from the start.
    ScreenObservation o = Screen(c.kind, 0.0);
    const FingerCommand press = FirstPress(planner, o, [&](ScreenObservation& s) {
      const bool late = s.time < 3.0;
      for (auto* b : {&s.take, &s.decline, &s.tap})
        if (b->point == c.expected) b->shown = !late;
    });
    ASSERT_EQ(press.action, Action::Down) << c.name;
    EXPECT_EQ(press.position, c.expected) << c.name;
  }
  // Stars: some star, the same for a seed every time.
  ScreenPlanner a(Policy(0, 0, 0, 1), 5);
  ScreenPlanner b(Policy(0, 0, 0, 1), 5);
  const FingerCommand starA = FirstPress(a, Screen(ScreenKind::ReviewDialog, 0.0));
  EXPECT_EQ(starA.position, FirstPress(b, Screen(ScreenKind::ReviewDialog, 0.0)).position);
  ASSERT_GE(a.Stars(), 1);
  EXPECT_EQ(starA.position.y, 400.0f);
}

TEST(ScreenPlanner, ARewardedVideoIsClosedOnlyOnceItHasPaidUnlessTheBotSkipsIt) {
  for (const float skip : {0.0f, 1.0f}) {
    ScreenPlanner planner(Policy(0, 0, skip, 0), 3);
    float leftAtPress = -1.0f;
    ScreenObservation o = Screen(ScreenKind::AdVideo, 0.0);
    FirstPress(planner, o, [&](ScreenObservation& s) {
      s.secondsLeft = std::max(0.0f, 5.0f - static_cast<float>(s.time));
      leftAtPress = s.secondsLeft;
    });
    if (skip == 0.0f)
      EXPECT_EQ(leftAtPress, 0.0f) << "closed before its count-down ended, a video pays nothing";
    else
      EXPECT_GT(leftAtPress, 4.0f) << "a skip closes it at the first look";
  }
}

TEST(ScreenPlanner, EvenChancesGiveBothAnswersOverSeedsAndEachShowingDrawsAgain) {
  std::set<float> boxChoices;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    ScreenPlanner planner(ScreenPolicy{}, seed);
    boxChoices.insert(FirstPress(planner, Screen(ScreenKind::RewardChoice, 0.0)).position.x);
  }
  EXPECT_EQ(boxChoices, (std::set<float>{TAKE.x, DECLINE.x}));

  // One planner, one screen kind shown many times: its choice is drawn anew each showing.
  ScreenPlanner planner(ScreenPolicy{}, 9);
  std::set<bool> drawn;
  for (int showing = 1; showing <= 16; ++showing) {
    planner.Plan(Screen(ScreenKind::CoinChoice, showing * 10.0, showing));
    drawn.insert(planner.TakesVideo());
  }
  EXPECT_EQ(drawn.size(), 2u);
}

}  // namespace

namespace {

// No ad to show (no fill, a load failure): the video's button does nothing, and after a few tries the
// bot takes the plain way out, as a person would, where it would otherwise tap for ever.
TEST(ScreenPlanner, AVideoButtonThatDoesNothingIsGivenUpForThePlainWay) {
  for (const ScreenKind kind : {ScreenKind::RewardChoice, ScreenKind::CoinChoice}) {
    SCOPED_TRACE(Autoplay::ScreenKindName(kind));
    ScreenPlanner planner(Policy(1, 1, 0, 0), 3);
    ScreenObservation o = Screen(kind, 0.0);
    std::vector<glm::vec2> presses;
    for (double t = 0.0; t < 30.0 && presses.size() < 6; t += FRAME) {
      o.time = t;
      const FingerCommand c = planner.Plan(o);
      if (c.action == Action::Down) presses.push_back(c.position);
    }
    ASSERT_EQ(presses.size(), 6u);
    for (int i = 0; i < ScreenPlanner::VIDEO_TRIES; ++i) EXPECT_EQ(presses[static_cast<size_t>(i)], TAKE) << i;
    for (size_t i = ScreenPlanner::VIDEO_TRIES; i < presses.size(); ++i) EXPECT_EQ(presses[i], DECLINE) << i;
    // The next showing draws its choice afresh: the video is tried again.
    EXPECT_EQ(FirstPress(planner, Screen(kind, 40.0, 2)).position, TAKE);
  }
}

}  // namespace
