// The marker geometry the bot inverts: a finger found for a marker puts the marker exactly there, and
// the counter row sits where the game hangs it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tools/autoplay/MarkerLayout.h"

namespace {

using Autoplay::MarkerLayout;

TEST(MarkerLayout, TheCatchMarkerLeadsTheFingerAsTheGameMovesIt) {
  const MarkerLayout layout;
  const glm::vec2 start{200.0f, 300.0f};
  // A touch that does not move: 120 px right and 180 px up.
  EXPECT_EQ(layout.CatchMarker(start, start), glm::vec2(320.0f, 480.0f));
  // 10 px of finger: 23.5 px of marker.
  const glm::vec2 moved = layout.CatchMarker(start + glm::vec2(10.0f, 0.0f), start);
  EXPECT_NEAR(moved.x - 320.0f, 23.5f, 1e-4f);
  EXPECT_EQ(layout.StartFor({320.0f, 480.0f}), start);
}

TEST(MarkerLayout, TheFingerForAMarkerPutsItThereFromAnyStart) {
  const MarkerLayout layout;
  struct Case {
    glm::vec2 start, marker;
  };
  const Case cases[] = {
      {{270.0f, 480.0f}, {270.0f, 480.0f}},  // back over the start
      {{10.0f, 10.0f}, {530.0f, 950.0f}},    // across the screen
      {{500.0f, 900.0f}, {-40.0f, 100.0f}},  // a marker past the left edge
      {{270.0f, 300.0f}, {390.0f, 480.0f}},  // the marker of a finger that never moved
  };
  for (const Case& c : cases) {
    const glm::vec2 finger = layout.FingerFor(c.marker, c.start);
    const glm::vec2 back = layout.CatchMarker(finger, c.start);
    EXPECT_LT(glm::distance(back, c.marker), 1e-3f) << c.start.x << "," << c.start.y << " -> " << c.marker.x;
  }
  EXPECT_LT(glm::distance(layout.FingerFor({390.0f, 480.0f}, {270.0f, 300.0f}), glm::vec2(270.0f, 300.0f)), 1e-4f);
}

TEST(MarkerLayout, AMarkerNearTheEdgeIsReachedByATouchThatBeginsFurtherIn) {
  const MarkerLayout layout;
  const glm::vec2 low{1.0f}, high{539.0f, 959.0f};
  for (const glm::vec2 marker : {glm::vec2{60.0f, 40.0f}, glm::vec2{100.0f, 800.0f}, glm::vec2{300.0f, 500.0f}}) {
    const glm::vec2 start = layout.StartFor(marker, low, high);
    const glm::vec2 finger = layout.FingerFor(marker, start);
    for (int axis = 0; axis < 2; ++axis) {
      EXPECT_GE(start[axis], low[axis]);
      EXPECT_LE(start[axis], high[axis]);
      EXPECT_GE(finger[axis], low[axis] - 1e-3f) << marker.x << "," << marker.y;
      EXPECT_LE(finger[axis], high[axis] + 1e-3f);
    }
    EXPECT_LT(glm::distance(layout.CatchMarker(finger, start), marker), 1e-3f);
  }
  // A marker the plain offset reaches needs no drag at all.
  EXPECT_EQ(layout.StartFor({300.0f, 500.0f}, low, high), glm::vec2(180.0f, 320.0f));
}

TEST(MarkerLayout, TheCounterRowHangsLeftOfAndAboveTheCatchMarkerInTheOrderOfCatching) {
  MarkerLayout layout;
  layout.canvasScale = 0.5f;  // a 540-pixel-wide screen shows the 1080-unit canvas at half size
  const glm::vec2 catchMarker{300.0f, 400.0f};
  EXPECT_EQ(layout.CounterMarker(catchMarker, 1, 0), glm::vec2(250.0f, 490.0f));
  const float expected[] = {-1.66f, 1.66f, -5.0f, 5.0f};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 p = layout.CounterMarker(catchMarker, 4, i);
    EXPECT_NEAR(p.x, 250.0f + expected[i] * 42.0f * 0.5f, 1e-3f) << "marker " << i;
    EXPECT_NEAR(p.y, 490.0f, 1e-4f);
  }
  for (int count = 1; count <= MarkerLayout::MAX_COUNTER_MARKERS; ++count) {
    for (int i = 0; i < count; ++i) {
      const glm::vec2 target{123.0f, 777.0f};
      EXPECT_LT(glm::distance(layout.CounterMarker(layout.CatchMarkerForCounter(target, count, i), count, i), target),
                1e-3f);
    }
  }
  EXPECT_TRUE(Autoplay::CounterFormation(0).empty());
  EXPECT_TRUE(Autoplay::CounterFormation(6).empty());
}

}  // namespace
