// The score card: one report per fought section, with what happened in it.
#include <gtest/gtest.h>

#include "tools/autoplay/SectionTracker.h"

namespace {

using Autoplay::SectionOutcome;
using Autoplay::SectionSnapshot;
using Autoplay::SectionTracker;
using Phase = SectionSnapshot::Phase;

SectionSnapshot Snap(Phase phase, int section, int hp, int catches = 0, int hits = 0) {
  SectionSnapshot s;
  s.phase = phase;
  s.stage = 1;
  s.section = section;
  s.hp = hp;
  s.maxHp = 3;
  s.newCatches = catches;
  s.newHits = hits;
  return s;
}

TEST(SectionTracker, ReportsEachSectionOnceWithItsTallies) {
  SectionTracker tracker;
  EXPECT_FALSE(tracker.Update(Snap(Phase::Before, 1, 3), 1.0));
  EXPECT_FALSE(tracker.Update(Snap(Phase::Fighting, 1, 3), 2.0));
  EXPECT_FALSE(tracker.Update(Snap(Phase::Fighting, 1, 2, 2, 0), 3.0));
  EXPECT_FALSE(tracker.Update(Snap(Phase::Fighting, 1, 2, 0, 2), 4.0));
  auto won = tracker.Update(Snap(Phase::Won, 1, 2), 12.5);
  ASSERT_TRUE(won);
  EXPECT_EQ(won->Line(), "stage 1 section 1: won, hp 2/3, catches 2, counter hits 2, 10.5 s");
  // The result screens and the walk that follow are not a second fight of the same section.
  EXPECT_FALSE(tracker.Update(Snap(Phase::Won, 1, 2), 13.0));
  EXPECT_FALSE(tracker.Update(Snap(Phase::Fighting, 1, 3), 14.0));

  EXPECT_FALSE(tracker.Update(Snap(Phase::Fighting, 2, 3), 20.0));
  auto lost = tracker.Update(Snap(Phase::LostToDamage, 2, 0), 25.0);
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->outcome, SectionOutcome::LostToDamage);
  EXPECT_EQ(lost->catches, 0);
  EXPECT_EQ(lost->Line(), "stage 1 section 2: lost (hit points), hp 0/3, catches 0, counter hits 0, 5.0 s");
  EXPECT_FALSE(tracker.Update(Snap(Phase::Lost, 2, 0), 26.0));

  // A retry reloads the scene: the same section is a new fight.
  EXPECT_FALSE(tracker.Update(Snap(Phase::NoScene, 0, 0), 27.0));
  EXPECT_FALSE(tracker.Update(Snap(Phase::Fighting, 2, 3), 30.0));
  auto hostage = tracker.Update(Snap(Phase::LostToHostage, 2, 3), 31.0);
  ASSERT_TRUE(hostage);
  EXPECT_EQ(hostage->outcome, SectionOutcome::LostToHostage);
}

}  // namespace
