// The figures --stats prints: percentiles, worst frames and means over a window and over the run.
#include "platform/app/FrameStats.h"

#include <gtest/gtest.h>

namespace {

using Platform::FrameSample;
using Platform::FrameStats;

// Takes milliseconds, as the expectations do, and stores seconds. Triangles follow draw calls at
// 100 each, so 42 calls give 4200. The default of -1 allocations marks a frame whose allocations
// were not counted, which differs from a counted 0.
FrameSample Sample(double frameMs, double logicMs, int drawCalls = 0, long long allocations = -1) {
  FrameSample s;
  s.frameSeconds = frameMs / 1000.0;
  s.logicSeconds = logicMs / 1000.0;
  s.drawCalls = drawCalls;
  s.triangles = drawCalls * 100;
  s.allocations = allocations;
  return s;
}

TEST(FrameStatsTest, AWindowSummarisesItsFramesAndStartsAfresh) {
  FrameStats stats;
  // 100 frames of 1..100 ms, logic a tenth of that, draw calls 1..100, an allocation every tenth frame.
  for (int i = 1; i <= 100; ++i) stats.Add(Sample(i, i / 10.0, i, i % 10 == 0 ? 3 : 0));
  // Percentiles here are values of real frames, not interpolations: the median of 1..100 ms is the
  // 50th frame's 50, not 50.5.
  const FrameStats::Summary w = stats.TakeWindow();
  EXPECT_EQ(w.frames, 100);
  EXPECT_DOUBLE_EQ(w.frameMedianMs, 50.0);
  EXPECT_DOUBLE_EQ(w.frameP95Ms, 95.0);
  EXPECT_DOUBLE_EQ(w.frameWorstMs, 100.0);
  EXPECT_DOUBLE_EQ(w.logicP95Ms, 9.5);
  EXPECT_DOUBLE_EQ(w.drawCallsMean, 50.5);
  EXPECT_EQ(w.drawCallsMax, 100);
  EXPECT_EQ(w.trianglesMax, 10000);
  EXPECT_TRUE(w.allocationsCounted);
  // Ten of the 100 frames made 3 allocations each: 30 / 100 = 0.3.
  EXPECT_DOUBLE_EQ(w.allocationsMean, 0.3);
  EXPECT_EQ(w.allocationsMax, 3);

  // No allocation count is passed, so the -1 default applies. A worst frame of 7 ms also shows
  // that the 100 ms frame left with the first window.
  stats.Add(Sample(7.0, 0.5));
  const FrameStats::Summary next = stats.TakeWindow();
  EXPECT_EQ(next.frames, 1);
  EXPECT_DOUBLE_EQ(next.frameWorstMs, 7.0);
  EXPECT_FALSE(next.allocationsCounted) << "this frame's program did not count";
}

TEST(FrameStatsTest, TheWholeRunKeepsEveryWindowToTheHistogramsStep) {
  FrameStats stats;
  for (int i = 0; i < 960; ++i) stats.Add(Sample(16.0, 0.200));
  for (int i = 0; i < 40; ++i) stats.Add(Sample(40.0, 0.900));
  // Emptying the window must not take its 1000 frames out of the run's total, which reaches 1001
  // with the next frame.
  stats.TakeWindow();
  stats.Add(Sample(900.0, 60.0));  // beyond both histograms' range: still the worst
  const FrameStats::Summary t = stats.Total();
  EXPECT_EQ(t.frames, 1001);
  EXPECT_NEAR(t.frameMedianMs, 16.0, 0.01);
  EXPECT_NEAR(t.frameP95Ms, 16.0, 0.01) << "960 of 1001 frames are 16 ms, the 951st among them";
  EXPECT_NEAR(t.logicMedianMs, 0.200, 0.001);
  EXPECT_DOUBLE_EQ(t.frameWorstMs, 900.0);
  EXPECT_DOUBLE_EQ(t.logicWorstMs, 60.0);
  // Slow frames now number 61 of 1021. The 960 fast ones end before rank 970 (0.95 * 1021 =
  // 969.95, rounded up), so the percentile moves to 0.900.
  for (int i = 0; i < 20; ++i) stats.Add(Sample(40.0, 0.900));
  EXPECT_NEAR(stats.Total().logicP95Ms, 0.900, 0.001) << "the 970th of 1021 is a slow one";
}

TEST(FrameStatsTest, AnEmptyRunAndTheLineSayWhatTheyHave) {
  FrameStats stats;
  // With no frames there is nothing to rank or divide by, and the summary must still hold plain
  // zeros.
  const FrameStats::Summary none = stats.Total();
  EXPECT_EQ(none.frames, 0);
  EXPECT_EQ(none.frameP95Ms, 0.0);
  stats.Add(Sample(16.7, 0.25, 42, 0));
  const std::string line = FrameStats::Format(stats.TakeWindow());
  EXPECT_EQ(line,
            "1 frames | frame ms median 16.70 p95 16.70 worst 16.70 | logic+physics ms median 0.250 p95 0.250 worst "
            "0.250 | draw calls 42.0 (max 42) | triangles 4200 (max 4200) | allocations/frame 0.00 (max 0)");
}

}  // namespace
