// Paging arithmetic of a scroll view of equal pages: where a drag rests, when it is a flick, and how
// a snap closes in.
#include "platform/ui/ScrollPaging.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

namespace Paging = Platform::UI::ScrollPaging;

TEST(ScrollPagingTest, ADragRestsOnTheNearestPageAndAFlickTurnsOneMore) {
  struct Case {
    float x;
    int previous;
    float movement;
    int page;
  };
  const Case cases[] = {
      {-100.0f, 0, 0.0f, 0},   {-600.0f, 0, 0.0f, -1},  {-500.0f, 0, 0.0f, 0},  // a half rounds to the even page
      {-1500.0f, 0, 0.0f, -2}, {-100.0f, 0, -5.0f, -1}, {-100.0f, 0, -4.99f, 0},
      {-900.0f, -1, 7.0f, 0},  {-600.0f, 0, -9.0f, -1},  // already on a new page: no extra turn
      {300.0f, 0, 10.0f, 1},                             // past the first page: not limited here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " previous " << c.previous << " movement " << c.movement);
    EXPECT_EQ(Paging::PageAfterDrag(c.x, 1000.0f, c.previous, c.movement), c.page);
  }
  EXPECT_EQ(Paging::NearestPage(-1500.0f, 1000.0f), -2);
  EXPECT_EQ(Paging::NearestPage(-2500.0f, 1000.0f), -2);
  EXPECT_EQ(Paging::NearestPage(-100.0f, 0.0f), 0) << "no page width, no pages";
  EXPECT_EQ(Paging::NearestPage(std::numeric_limits<float>::quiet_NaN(), 1000.0f), 0);
  EXPECT_EQ(Paging::NearestPage(-std::numeric_limits<float>::max(), 1.0f) < -1000000, true);
}

TEST(ScrollPagingTest, ASnapHalvesTheDistanceUntilItLandsWithinAHundredUnits) {
  float x = 0.0f;
  bool arrived = false;
  std::vector<float> steps;
  while (!arrived && steps.size() < 20) {
    x = Paging::SnapStep(x, -1000.0f, arrived);
    steps.push_back(x);
  }
  EXPECT_EQ(steps, (std::vector<float>{-500.0f, -750.0f, -875.0f, -937.5f, -1000.0f}));
  EXPECT_EQ(Paging::SnapStep(-1100.0f, -1000.0f, arrived), -1000.0f);
  EXPECT_TRUE(arrived);
}

}  // namespace
