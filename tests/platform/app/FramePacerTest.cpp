// Frames held to the display's refresh when the swap does not wait, and left alone when it does.
#include "platform/app/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using Platform::FramePacer;

TEST(FramePacerTest, FastFramesWaitOutTheRefreshWithoutDrifting) {
  FramePacer pacer(50.0);  // 20 ms
  EXPECT_EQ(pacer.WaitAfterFrame(1.000), 0.0) << "the first frame sets the beat";
  // Frames of 2 ms: each waits until 20 ms after the previous beat, even when a sleep overshoots.
  double now = 1.000;
  for (int i = 1; i <= 50; ++i) {
    now += 0.002;
    const double wait = pacer.WaitAfterFrame(now);
    EXPECT_NEAR(now + wait, 1.000 + 0.020 * i, 1e-9) << "frame " << i;
    now += wait + (i % 2 ? 0.0005 : 0.0);  // every other sleep ends half a millisecond late
  }
}

TEST(FramePacerTest, AFrameTheSwapAlreadyHeldOrASlowFrameDoesNotWait) {
  struct Case {
    const char* what;
    double end;  // after a beat at 0
  };
  for (const Case c :
       {Case{"held by vsync", 0.0200}, Case{"just short of the refresh", 0.0195}, Case{"slow", 0.0450}}) {
    FramePacer pacer(50.0);
    pacer.WaitAfterFrame(0.0);
    EXPECT_EQ(pacer.WaitAfterFrame(c.end), 0.0) << c.what;
    // The beat restarts from that frame's end.
    EXPECT_NEAR(pacer.WaitAfterFrame(c.end + 0.001), 0.019, 1e-9) << c.what;
  }
}

TEST(FramePacerTest, AnUnknownRefreshRateMeansSixtyAndAResetForgetsTheBeat) {
  FramePacer pacer(0.0);
  EXPECT_NEAR(pacer.Period(), 1.0 / 60.0, 1e-12);
  pacer.WaitAfterFrame(10.0);
  pacer.Reset();
  EXPECT_EQ(pacer.WaitAfterFrame(100.0), 0.0) << "after a pause the first frame is a new beat";
}

}  // namespace
