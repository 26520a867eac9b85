// The end of a stage in the booted game: the waits before the clear screen, its tap and its
// automatic advance, the review prompt at exactly the third section, the stage clear and lose events.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "meta/ClearResultView.h"
#include "meta/IngameView.h"
#include "meta/LoseResultView.h"
#include "platform/device/Log.h"
#include "platform/sdk/AnalyticsLocalService.h"
#include "platform/sdk/ReviewLocalService.h"
#include "support/CaseNames.h"
#include "support/IngameFlowFixture.h"

namespace {

using Project::IngameScene;
using State = IngameScene::State;

// Stage 1 ends in section 3 with nobody to rescue; stage 7's last section, 4, holds hostages.
constexpr int PLAIN_STAGE = 1;
constexpr int PLAIN_LAST_SECTION = 3;
constexpr int HOSTAGE_STAGE = 7;
constexpr int HOSTAGE_LAST_SECTION = 4;

class IngameSceneResultsTest : public TestSupport::IngameFlowFixture {
 protected:
  // The review service is shared by the whole process. Clearing it here keeps an open dialog or a
  // request count from reaching the next test, where a count of 0 or 1 is expected.
  ~IngameSceneResultsTest() override { Platform::ReviewService::SetInstance(nullptr); }

  // The stage's last section won (and reported twice, as a battle may): frames until the clear
  // screen (-1 when it never comes).
  int WinLastSection(IngameScene* scene) {
    scene->OnStartAction();
    scene->ChangeStateToAllBeat();
    // The second report must change nothing: the tests that read the events expect exactly one
    // stage_clear after this call.
    scene->ChangeStateToAllBeat();
    // Frames are run one at a time to give an exact count starting from 1. The limit of 600 is ten
    // seconds at 60 frames a second, well beyond the longest expected wait of 2.5 seconds.
    for (int frame = 1; frame <= 600; ++frame) {
      _engine.RunFrame();
      if (scene->GetState() == State::StageResult) return frame;
    }
    return -1;
  }
  // Counts log entries, not occurrences: an entry that holds the text twice still adds one.
  static size_t CountLines(const Platform::Log::Capture& log, const std::string& text) {
    size_t n = 0;
    for (const auto& e : log.Entries()) n += e.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  // The stand-in's analytics lines of one event, in order.
  std::vector<nlohmann::json> Events(const std::string& name) {
    std::vector<nlohmann::json> events;
    std::ifstream in(_dataDir.Dir() / std::string(Platform::AnalyticsLocalService::EVENTS_FILE_NAME));
    for (std::string line; std::getline(in, line);) {
      // Parsing runs with exceptions turned off, so a line that is not valid JSON comes back as
      // discarded and is skipped instead of ending the test.
      nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("event", "") == name) events.push_back(j["parameters"]);
    }
    return events;
  }
};

struct WaitCase {
  const char* name;
  int stage, section;
  // Expected time from the win to the clear screen. At 60 frames a second, 1.0 stands for 60
  // frames and 2.5 for 150.
  float seconds;
  // GoogleTest finds this overload by argument-dependent lookup and uses it to describe the case
  // when a test fails.
  friend void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name << ", stage " << c.stage << " section " << c.section;
  }
};

class ClearScreenWaitTest : public IngameSceneResultsTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(ClearScreenWaitTest, TheClearScreenComesAfterTheWinMotionAndTheHostagesCheer) {
  const WaitCase& c = GetParam();
  IngameScene* scene = BootTo(c.stage, c.section);
  ASSERT_NE(scene, nullptr);
  const int frames = WinLastSection(scene);
  // One frame either way is allowed, so the hostage case passes with 149 to 151 frames.
  EXPECT_NEAR(frames, c.seconds * 60.0f, 1.0f);
  Project::ClearResultView* clear = scene->GetIngameView()->GetClearResultView();
  ASSERT_NE(clear, nullptr);
  EXPECT_TRUE(clear->GetNode()->ActiveInHierarchy());
  EXPECT_TRUE(clear->TapToStartText()->GetNode()->ActiveInHierarchy());
  EXPECT_FALSE(scene->RightFPHand()->GetNode()->ActiveInHierarchy()) << "the hands are put away";
  // The camera circles the winner until the scene is left.
  const float degree = scene->CurrCameraRotationDegree();
  RunSeconds(1.0f);
  EXPECT_GT(scene->CurrCameraRotationDegree(), degree);
  const std::vector<nlohmann::json> cleared = Events("stage_clear");
  // A single event, although WinLastSection reported the win twice. Its current_stage is 1 even
  // for the case started at stage 7, so that field does not repeat stage_id; result is 1 for a win
  // and 0 for a loss.
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared[0],
            (nlohmann::json{{"stage_id", c.stage}, {"section_id", c.section}, {"current_stage", 1}, {"result", 1}}));
}

INSTANTIATE_TEST_SUITE_P(LastSections, ClearScreenWaitTest,
                         ::testing::Values(WaitCase{"no_hostage", PLAIN_STAGE, PLAIN_LAST_SECTION, 1.0f},
                                           WaitCase{"hostages", HOSTAGE_STAGE, HOSTAGE_LAST_SECTION, 2.5f}),
                         TestSupport::CaseName());

TEST_F(IngameSceneResultsTest, ATapWithinTheAutomaticAdvanceMovesOnOnce) {
  // The capture has to begin before the state changes it counts; the log line for StoreReview is
  // written while the test runs on.
  Platform::Log::Capture log;
  IngameScene* scene = BootTo(PLAIN_STAGE, PLAIN_LAST_SECTION);
  ASSERT_NE(scene, nullptr);
  ASSERT_GT(WinLastSection(scene), 0);
  Platform::UI::Button* tap = scene->GetIngameView()->GetClearResultView()->BgButton();
  // One second is well inside the three-second automatic advance, so the tap comes first. The
  // three seconds run after it then pass the moment the timer would have fired, and a timer left
  // running would enter StoreReview a second time.
  RunSeconds(1.0f);
  tap->Click();
  tap->Click();
  RunSeconds(3.0f);  // past the automatic advance
  EXPECT_EQ(CountLines(log, "In-game state StoreReview"), 1u);
  EXPECT_EQ(scene->GetState(), State::StagePresentResult);
  EXPECT_FALSE(scene->GetIngameView()->GetClearResultView()->TapToStartText()->GetNode()->ActiveInHierarchy())
      << "the present result sits over the clear screen without its tap line";
}

// The cases sit on both sides of the one count that prompts. A check for "at least 3" would pass
// with 2 and 3 but fail with 4.
struct ReviewCase {
  int totalSectionNumber;
  bool prompted;
  friend void PrintTo(const ReviewCase& c, std::ostream* os) {
    *os << "after " << c.totalSectionNumber << " sections " << (c.prompted ? "asked" : "not asked");
  }
};

class ReviewPromptTest : public IngameSceneResultsTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewPromptTest, TheReviewIsAskedForOnlyAtTheThirdSection) {
  IngameScene* scene = BootTo(PLAIN_STAGE, PLAIN_LAST_SECTION);
  ASSERT_NE(scene, nullptr);
  // Set after the boot, so that loading the play data cannot overwrite it, and before the win,
  // since the clear screen's tap leads to the check.
  Data().TotalSectionNumber = GetParam().totalSectionNumber;
  ASSERT_GT(WinLastSection(scene), 0);
  scene->GetIngameView()->GetClearResultView()->BgButton()->Click();
  RunSeconds(0.5f);
  // The cast reaches the local service's own members, which show whether the dialog is open, count
  // the requests and answer in the player's place.
  auto* review = dynamic_cast<Platform::ReviewLocalService*>(&Platform::ReviewService::Instance());
  ASSERT_NE(review, nullptr);
  EXPECT_EQ(review->IsDialogOpen(), GetParam().prompted);
  EXPECT_EQ(review->RequestCount(), GetParam().prompted ? 1u : 0u);
  if (GetParam().prompted) {
    EXPECT_EQ(scene->GetState(), State::StoreReview) << "the result waits for the prompt's answer";
    // The scene stays in StoreReview until an answer arrives. Declining is enough to let it go on,
    // so both kinds of case end in the present result.
    review->AnswerNotNow();
    RunSeconds(0.2f);
  }
  EXPECT_EQ(scene->GetState(), State::StagePresentResult);
}

INSTANTIATE_TEST_SUITE_P(SectionCounts, ReviewPromptTest,
                         ::testing::Values(ReviewCase{2, false}, ReviewCase{3, true}, ReviewCase{4, false}),
                         TestSupport::CaseName());

struct AdvanceCase {
  const char* name;
  // Changes the play data after the boot and before the win, so the clear screen already sees the
  // altered state when it appears.
  std::function<void(Project::CommonData&)> setUp;
  bool advancesByItself;
  friend void PrintTo(const AdvanceCase& c, std::ostream* os) { *os << c.name; }
};

class ClearScreenAdvanceTest : public IngameSceneResultsTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(ClearScreenAdvanceTest, TheClearScreenMovesOnByItselfOnlyWithSomethingLeftToGive) {
  IngameScene* scene = BootTo(PLAIN_STAGE, PLAIN_LAST_SECTION);
  ASSERT_NE(scene, nullptr);
  GetParam().setUp(Data());
  ASSERT_GT(WinLastSection(scene), 0);
  // The two waits close in on the three-second mark: after 2.9 seconds the clear screen must still
  // be there, and 0.2 seconds later it must have moved on if it does so by itself.
  RunSeconds(2.9f);
  EXPECT_EQ(scene->GetState(), State::StageResult);
  RunSeconds(0.2f);
  if (GetParam().advancesByItself) {
    EXPECT_EQ(scene->GetState(), State::StagePresentResult);
    return;
  }
  RunSeconds(5.0f);
  EXPECT_EQ(scene->GetState(), State::StageResult) << "only the tap goes on";
  scene->GetIngameView()->GetClearResultView()->BgButton()->Click();
  RunFrames(2);
  EXPECT_EQ(scene->GetState(), State::StagePresentResult);
}

// Either shortage alone stops the timer. One case puts the lost hand's id far past the hands on
// offer, the other puts the box level far past the last box, and each leaves the rest of the play
// data fresh.
INSTANTIATE_TEST_SUITE_P(
    PlayData, ClearScreenAdvanceTest,
    ::testing::Values(AdvanceCase{"fresh", [](Project::CommonData&) {}, true},
                      AdvanceCase{"no_hand_left", [](Project::CommonData& d) { d.LostPresentHandId = 1000000; }, false},
                      AdvanceCase{"no_box_level_left", [](Project::CommonData& d) { d.PresentBoxLevel = 1000000; },
                                  false}),
    TestSupport::CaseName());

TEST_F(IngameSceneResultsTest, ALostSectionShowsTheLoseScreenAndIsReportedLost) {
  IngameScene* scene = BootTo(PLAIN_STAGE, 2);
  ASSERT_NE(scene, nullptr);
  scene->OnStartAction();
  scene->ChangeStateToHostageRescueFailed();
  RunFrames(2);
  ASSERT_EQ(scene->GetState(), State::LoseResult);
  Project::LoseResultView* lose = scene->GetIngameView()->GetLoseResultView();
  ASSERT_NE(lose, nullptr);
  EXPECT_TRUE(lose->GetNode()->ActiveInHierarchy());
  ASSERT_NE(lose->CauseText(), nullptr);
  EXPECT_EQ(lose->CauseText()->GetText(), "A hostage was hit");
  // The last enemy falling after the loss wins nothing.
  scene->ChangeStateToAllBeat();
  // A win on this stage shows its clear screen after one second, so waiting 1.5 seconds is long
  // enough for a wrongly accepted win to appear.
  RunSeconds(1.5f);
  EXPECT_EQ(scene->GetState(), State::LoseResult);
  const std::vector<nlohmann::json> cleared = Events("stage_clear");
  // The loss is the only report: the win that came after it adds no second event.
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared[0], (nlohmann::json{{"stage_id", 1}, {"section_id", 2}, {"current_stage", 1}, {"result", 0}}));
}

}  // namespace
