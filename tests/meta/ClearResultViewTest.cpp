// The clear screen's own tap: the listener is replaced on each showing, and a screen built without its
// button says so once and goes on at once rather than holding the game.
#include "meta/ClearResultView.h"

#include <gtest/gtest.h>

#include "meta/ResultViewFixture.h"
#include "platform/device/Log.h"

namespace {

using ClearResultViewTest = ResultViewTest::ResultViewFixture;

TEST_F(ClearResultViewTest, EachShowingReplacesTheTapsListener) {
  auto* view = Build<Project::ClearResultView>(true);
  ASSERT_NE(view, nullptr);
  int first = 0, second = 0;
  view->Initialize([&] { ++first; });
  view->Initialize([&] { ++second; });
  view->BgButton()->Click();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  view->Initialize(nullptr);
  view->BgButton()->Click();
  EXPECT_EQ(second, 1) << "an empty callback leaves the tap doing nothing";
}

TEST_F(ClearResultViewTest, AScreenWithoutItsButtonGoesOnAtOnceAndSaysSoOnce) {
  auto* view = Build<Project::ClearResultView>(false);
  ASSERT_NE(view, nullptr);
  Platform::Log::Capture log;
  int next = 0;
  view->Initialize([&] { ++next; });
  view->Initialize([&] { ++next; });
  EXPECT_EQ(next, 2);
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 1u);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "_bgButton"));
}

}  // namespace
