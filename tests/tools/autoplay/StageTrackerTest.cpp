// The stage score card: one report when the play data moves on from the stage fought, with the
// coins and box level booked by then and the sections lost on the way.
#include <gtest/gtest.h>

#include "tools/autoplay/StageTracker.h"

namespace {

using Autoplay::SectionOutcome;
using Autoplay::SectionReport;
using Autoplay::StageSnapshot;
using Autoplay::StageTracker;

StageSnapshot Snap(int stage, bool playing, int coins = 0, int boxLevel = 0) {
  StageSnapshot s;
  s.inGame = true;
  s.playing = playing;
  s.stage = stage;
  s.coins = coins;
  s.boxLevel = boxLevel;
  return s;
}

SectionReport Section(int stage, SectionOutcome outcome) {
  SectionReport r;
  r.stage = stage;
  r.outcome = outcome;
  return r;
}

TEST(StageTracker, ReportsAClearedStageOnceWithItsLossesFromItsFirstFight) {
  StageTracker tracker;
  // The home screen and scene changes before the first fight start nothing.
  EXPECT_FALSE(tracker.Update(Snap(1, false), 1.0));
  EXPECT_FALSE(tracker.Update(StageSnapshot{}, 1.5));
  EXPECT_FALSE(tracker.Update(Snap(1, true), 2.0));
  tracker.Note(Section(1, SectionOutcome::LostToDamage));
  tracker.Note(Section(1, SectionOutcome::Won));
  // A retry reloads the scene on the same stage: still the same stage.
  EXPECT_FALSE(tracker.Update(StageSnapshot{}, 30.0));
  EXPECT_FALSE(tracker.Update(Snap(1, true, 40), 31.0));
  const auto report = tracker.Update(Snap(2, false, 60, 1), 62.0);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Line(), "stage 1: cleared, coins 60, box level 1, losses 1, 60.0 s");
  EXPECT_FALSE(tracker.Update(Snap(2, false, 60, 1), 63.0));
  // The next stage counts from its own first fight, and its losses only.
  EXPECT_FALSE(tracker.Update(Snap(2, true, 60, 1), 70.0));
  tracker.Note(Section(1, SectionOutcome::Lost));
  const auto next = tracker.Update(Snap(3, false, 90, 2), 80.0);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->stage, 2);
  EXPECT_EQ(next->losses, 0);
  EXPECT_DOUBLE_EQ(next->seconds, 10.0);
}

}  // namespace
