// The approach of a flying weapon judged from frame to frame.
#include <gtest/gtest.h>

#include "tools/autoplay/ApproachTracker.h"

namespace {

using Autoplay::ApproachTracker;

TEST(ApproachTracker, JudgesArrivalFromTheClosingSpeedAndForgetsWeaponsThatAreGone) {
  ApproachTracker tracker;
  // Weapon 1 comes at 4 units a second from 10 units; weapon 2 hangs still.
  float tta1 = 0.0f, tta2 = 0.0f;
  for (int frame = 0; frame <= 30; ++frame) {
    const double t = frame / 60.0;
    tracker.BeginFrame(t);
    tta1 = tracker.See(1, 10.0f - 4.0f * static_cast<float>(t));
    tta2 = tracker.See(2, 5.0f);
    tracker.EndFrame();
    if (frame == 0) {
      EXPECT_EQ(tta1, ApproachTracker::UNKNOWN);
    }
  }
  EXPECT_NEAR(tta1, 8.0f / 4.0f, 1e-2f);
  EXPECT_EQ(tta2, ApproachTracker::UNKNOWN);
  EXPECT_EQ(tracker.Tracked(), 2u);

  tracker.BeginFrame(1.0);
  tracker.See(2, 5.0f);
  tracker.EndFrame();
  EXPECT_EQ(tracker.Tracked(), 1u);
  // Seen again, weapon 1 starts over: its old approach is not carried into a new throw.
  tracker.BeginFrame(1.1);
  EXPECT_EQ(tracker.See(1, 3.0f), ApproachTracker::UNKNOWN);
  tracker.EndFrame();
}

TEST(ApproachTracker, ASlowingWeaponIsJudgedLaterThanItsFirstSpeedSays) {
  ApproachTracker tracker;
  float distance = 6.0f, tta = 0.0f;
  for (int frame = 0; frame < 40; ++frame) {
    tracker.BeginFrame(frame / 60.0);
    tta = tracker.See(7, distance);
    tracker.EndFrame();
    distance -= frame < 20 ? 0.1f : 0.02f;  // 6 units/s, then 1.2 units/s
  }
  EXPECT_GT(tta, distance / 6.0f * 2.0f);
}

}  // namespace
