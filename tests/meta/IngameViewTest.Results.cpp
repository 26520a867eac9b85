// The result screens as the shipped HUD shows them: the clear and lose layouts with their taps, the
// present result's cover of the tap line, the system error that hides itself, and slots left empty.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "meta/ClearResultView.h"
#include "meta/HudFixture.h"
#include "meta/IngameView.h"
#include "meta/LoseResultView.h"
#include "meta/SystemErrorView.h"
#include "platform/device/Log.h"

namespace {

using HudTest::FramesFor;
using HudTest::HudFixture;
using Project::IngameView;

using IngameViewResultsTest = HudFixture;

// Both showings are counted apart, so one tap shows that the second callback replaced the first
// instead of joining it: first stays 0 and second becomes 1.
TEST_F(IngameViewResultsTest, TheClearLayoutCelebratesAndCallsBackOncePerTap) {
  IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  view->Initialize(3, 3, 3, false, *_data);
  int first = 0, second = 0;
  view->SetClearResultLayout([&] { ++first; });
  view->SetClearResultLayout([&] { ++second; });  // the next showing brings its own
  RunFrames(1);
  Project::ClearResultView* clear = view->GetClearResultView();
  ASSERT_NE(clear, nullptr);
  EXPECT_TRUE(Shown(clear));
  EXPECT_TRUE(Shown(view->ClearResultEffect()));
  EXPECT_TRUE(Shown(clear->TapToStartText()));
  clear->BgButton()->Click();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Only the tap line is hidden at this step. SetPlayingLayout is what takes the whole clear
  // screen down, so play goes on without it.
  view->HideClearResultTapText();
  EXPECT_FALSE(Shown(clear->TapToStartText()));
  view->SetPlayingLayout(1);
  EXPECT_FALSE(Shown(clear));
}

TEST_F(IngameViewResultsTest, TheLoseLayoutClearsTheBattleHintsAndRetriesOnATap) {
  IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  view->Initialize(3, 2, 3, false, *_data);
  view->SetPlayingLayout(2);
  // The telop and the guide hand are put up first. If they were never raised, the two hidden
  // checks below would pass whether or not the lose layout clears them.
  view->ShowTelop("Catch it!");
  view->ShowGuideHand({540, 960});
  int retries = 0;
  view->SetLoseResultLayout(Project::LoseCause::OutOfHitPoints, [&] { ++retries; });
  RunFrames(1);
  EXPECT_FALSE(Shown(view->CatchTheArrowText()));
  EXPECT_FALSE(Shown(view->CatchHandImage()));
  Project::LoseResultView* lose = view->GetLoseResultView();
  ASSERT_NE(lose, nullptr);
  EXPECT_TRUE(Shown(lose));
  lose->BgButton()->Click();
  EXPECT_EQ(retries, 1);
}

TEST_F(IngameViewResultsTest, TheLoseScreenSaysWhyInItsCauseLineEachTimeItShows) {
  IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  view->Initialize(3, 2, 3, false, *_data);
  view->SetPlayingLayout(2);
  Project::LoseResultView* lose = view->GetLoseResultView();
  ASSERT_NE(lose, nullptr);
  ASSERT_NE(lose->CauseText(), nullptr) << "the shipped lose screen has a cause line";
  // The second showing must replace the first cause, not keep it.
  for (auto [cause, line] : {std::pair{Project::LoseCause::HostageHit, "A hostage was hit"},
                             std::pair{Project::LoseCause::OutOfHitPoints, "Out of hit points"},
                             std::pair{Project::LoseCause::HostageHit, "A hostage was hit"}}) {
    // The third showing returns to the first cause, so a line that could change only once would
    // fail as well. The callback is empty because no tap is made here.
    view->SetLoseResultLayout(cause, [] {});
    RunFrames(1);
    EXPECT_EQ(lose->CauseText()->GetText(), line);
    EXPECT_TRUE(Shown(lose->CauseText()));
  }
}

// The frames add up to one timeline: fade in until 0.5 s, full strength until 1.5 s, fade out
// until 2 s. The checks fall at 0, 0.25, 0.5, 1.4, 1.75 and 2.25 s, so a change to any of the
// three spans must move them too.
TEST_F(IngameViewResultsTest, TheSystemErrorFadesInStaysAndFadesOutThenHides) {
  IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  Project::SystemErrorView* error = view->GetSystemErrorView();
  ASSERT_NE(error, nullptr);
  EXPECT_FALSE(error->MessageText()->GetText().empty());
  view->ShowSystemError();
  // A lambda, so that each check reads the colour of the present frame and not a value taken
  // before the frames ran.
  auto alpha = [&] { return error->MessageText()->GetColor().a; };
  EXPECT_TRUE(Shown(error));
  // The node is switched on at once while its text is still fully transparent.
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
  RunFrames(FramesFor(0.25f));
  // At 60 frames a second, one frame of a half-second fade is 1/30, about 0.033, so the tolerance
  // of 0.04 allows the fade to be one frame early or late.
  EXPECT_NEAR(alpha(), 0.5f, 0.04f);
  RunFrames(FramesFor(0.25f));
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  RunFrames(FramesFor(0.9f));
  EXPECT_FLOAT_EQ(alpha(), 1.0f) << "a second at full strength";
  RunFrames(FramesFor(0.35f));
  EXPECT_LT(alpha(), 1.0f);
  EXPECT_GT(alpha(), 0.0f);
  EXPECT_TRUE(Shown(error));
  RunFrames(FramesFor(0.5f));
  EXPECT_FALSE(Shown(error)) << "hidden once faded out";
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
}

// The first showing is cut off after 1.2 s, during its full-strength span. Left running, it would
// end 0.8 s later and call back within the 1.9 s that follow. The second showing takes its own 2 s
// from the restart, so its callback is still due at 1.9 s and has run by 2.1 s.
TEST_F(IngameViewResultsTest, AShowingRestartedMidwayStartsAgainAndOnlyItsCallbackRuns) {
  IngameView* view = BuildView();
  ASSERT_NE(view, nullptr);
  Project::SystemErrorView* error = view->GetSystemErrorView();
  ASSERT_NE(error, nullptr);
  Platform::Node* node = error->GetNode();
  // Show is called on the view itself here, not through ShowSystemError, so the test switches the
  // node on.
  node->SetActive(true);
  int first = 0, second = 0;
  error->Show([&] { ++first; });
  RunFrames(FramesFor(1.2f));
  error->Show([&] { ++second; });
  EXPECT_FLOAT_EQ(error->MessageText()->GetColor().a, 0.0f);
  RunFrames(FramesFor(1.9f));
  EXPECT_EQ(second, 0);
  RunFrames(FramesFor(0.2f));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(IngameViewResultsTest, ResultSlotsWithoutTheirViewsSaySoOnceAndTheFlowGoesOn) {
  // The HUD's result slots as plain nodes, as a template without the result views would have them.
  const nlohmann::json hud = {
      {"name", "Hud"},
      {"components",
       {{{"type", "Canvas"}}, {{"type", "IngameView"}, {"_clearResultView", "Clear"}, {"_loseResultView", "Lose"}}}},
      {"children", {{{"name", "Clear"}}, {{"name", "Lose"}}}}};
  // The capture starts before the template is built, so a warning given while building or waking
  // would also count towards the exact total below.
  Platform::Log::Capture log;
  Platform::Node* node = Platform::Templates::InstantiateJson(hud, "test hud");
  ASSERT_NE(node, nullptr);
  RunFrames(1);
  IngameView* view = node->GetComponent<IngameView>();
  int next = 0;
  view->SetClearResultLayout([&] { ++next; });
  view->SetClearResultLayout([&] { ++next; });
  view->SetLoseResultLayout(Project::LoseCause::HostageHit, [&] { ++next; });
  view->ShowSystemError();  // no slot at all: nothing to show, nothing to say
  EXPECT_EQ(next, 3) << "each goes on at once";
  // Three calls go on at once but only two warnings come: one for the clear slot, whose second
  // call is silent, and one for the lose slot.
  EXPECT_EQ(log.Count(Platform::Log::Level::Warning), 2u);
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "Clear"));
  EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "LoseResultView"));
}

}  // namespace
