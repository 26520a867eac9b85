#include "stage/ThrowTell.h"

#include <gtest/gtest.h>

namespace {

using Project::ThrowTell;

TEST(ThrowTellTest, ComesUpOnlyForAnArmedEnemyCloseToHisThrow) {
  struct Case {
    bool armed;
    float staggerLeft;
    bool beaten, damaged, shown;
  };
  const Case cases[] = {
      {true, 0.0f, false, false, true},                      // in his wind-up
      {true, ThrowTell::LEAD, false, false, true},           // the last of the stagger
      {true, ThrowTell::LEAD + 0.05f, false, false, false},  // still waiting his turn in the volley
      {false, 0.0f, false, false, false},                    // not armed: idle, pacing, or thrown already
      {true, 0.0f, true, false, false},                      // beaten in his wind-up
      {true, 0.0f, false, true, false},                      // knocked back: his throw is off
  };
  for (const Case& c : cases)
    EXPECT_EQ(ThrowTell::IsAboutToThrow(c.armed, c.staggerLeft, c.beaten, c.damaged), c.shown)
        << "armed " << c.armed << " stagger " << c.staggerLeft << " beaten " << c.beaten << " damaged " << c.damaged;
}

TEST(ThrowTellTest, TheMarkPulsesAndNeverShrinksWithDistance) {
  EXPECT_FLOAT_EQ(ThrowTell::MarkScale(0.0f, 0.0f), 1.0f) << "near, it shows at its own size";
  EXPECT_FLOAT_EQ(ThrowTell::MarkScale(ThrowTell::REFERENCE_DISTANCE * 2.0f, 0.0f), 2.0f)
      << "twice as far, twice as large: the same size on screen";
  const float peak = ThrowTell::MarkScale(5.0f, 0.5f / ThrowTell::PULSE_PER_SECOND);
  EXPECT_FLOAT_EQ(peak, 1.0f + ThrowTell::PULSE_GROWTH) << "half a beat in, at its largest";
}

}  // namespace
