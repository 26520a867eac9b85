// The review dialog of desktop runs: what opens it, how it is answered and what the answer leaves.
#include "platform/sdk/ReviewLocalService.h"

#include "platform/device/Log.h"
#include "platform/ui/Text.h"
#include "support/JsonLines.h"
#include "support/ReviewFixture.h"

namespace {

using Platform::ReviewInfo;
using Platform::ReviewLocalService;
using ReviewLocalServiceTest = ReviewTest::ReviewFixture;

// Two requests made before the same frame both end in that frame, and each carries information
// with an id of its own.
TEST_F(ReviewLocalServiceTest, ARequestEndsOnALaterFrameWithFreshInformation) {
  const auto first = _service->RequestReviewFlow();
  const auto second = _service->RequestReviewFlow();
  EXPECT_FALSE(first->IsDone());  // never inside the call
  RunFrames(1);
  ASSERT_TRUE(first->IsDone() && second->IsDone());
  ASSERT_TRUE(first->info && second->info);
  EXPECT_FALSE(first->Failed());
  EXPECT_NE(first->info->id, second->info->id);

  // The switch is set before the request is made. A refused request still ends on the next frame,
  // but as failed and with info empty, so IsDone alone does not mean there is something to launch
  // with.
  _service->SetRequestFails(true);
  const auto refused = _service->RequestReviewFlow();
  RunFrames(1);
  EXPECT_TRUE(refused->IsDone());
  EXPECT_TRUE(refused->Failed());
  EXPECT_FALSE(refused->info);
}

TEST_F(ReviewLocalServiceTest, ALaunchShowsNothingWithoutUnusedInformation) {
  const auto request = _service->RequestReviewFlow();
  RunFrames(1);
  // The dialog is open as soon as the launch returns, with no frame in between, and this launch
  // uses up the information for the second case below.
  const auto answered = _service->LaunchReviewFlow(request->info);
  ASSERT_TRUE(_service->IsDialogOpen());
  // The first dialog has to be closed here. Otherwise the checks in the loop could not tell a
  // dialog left open from one that a refused launch had opened.
  ASSERT_TRUE(_service->AnswerNotNow());

  struct Case {
    const char* what;
    std::optional<ReviewInfo> info;
  } cases[] = {{"no information", std::nullopt}, {"information already used", request->info}};
  for (const auto& c : cases) {
    // A refused launch still returns a flow, which has ended as failed once a frame has run. Code
    // waiting on it is therefore not left waiting, although no dialog came up.
    const auto launch = _service->LaunchReviewFlow(c.info);
    EXPECT_FALSE(_service->IsDialogOpen()) << c.what;
    RunFrames(1);
    EXPECT_TRUE(launch->IsDone()) << c.what;
    EXPECT_TRUE(launch->Failed()) << c.what;
  }
  EXPECT_TRUE(answered->IsDone());
}

TEST_F(ReviewLocalServiceTest, TheDialogShowsFiveStarsAndNotNow) {
  const auto request = _service->RequestReviewFlow();
  RunFrames(1);
  _service->LaunchReviewFlow(request->info);
  RunFrames(1);
  ASSERT_NE(_service->DialogNode(), nullptr);
  // Stars are numbered from 1. The two literal checks after the loop pin both ends: 0 and 6 give
  // null instead of a neighbouring button.
  for (int stars = 1; stars <= ReviewLocalService::STAR_COUNT; ++stars)
    EXPECT_NE(_service->StarButton(stars), nullptr) << stars;
  EXPECT_EQ(_service->StarButton(0), nullptr);
  EXPECT_EQ(_service->StarButton(6), nullptr);
  ASSERT_NE(_service->NotNowButton(), nullptr);
  const auto* label = _service->NotNowButton()->GetNode()->Find("Label")->GetComponent<Platform::UI::Text>();
  EXPECT_EQ(label->GetText(), "Not now");
  // The stars sit side by side, left to right, all inside the panel.
  const auto panel = _service->DialogNode()->Find("Panel")->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
  // Starting from 0 also requires the first star's centre to have a positive x. The strict
  // comparison then fails for two stars stacked on one spot.
  float lastX = 0.0f;
  for (int stars = 1; stars <= ReviewLocalService::STAR_COUNT; ++stars) {
    const auto rect = _service->StarButton(stars)->GetNode()->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
    EXPECT_GT(rect.Center().x, lastX) << stars;
    // The rectangle is given as a corner and a size, so testing the two opposite corners is enough
    // to place the whole star inside the panel.
    EXPECT_TRUE(panel.Contains(rect.min) && panel.Contains(rect.min + rect.size)) << stars;
    lastX = rect.Center().x;
  }
}

TEST_F(ReviewLocalServiceTest, EachAnswerIsLoggedOnceAndEndsTheFlow) {
  // Two cases press the real buttons and two call the service directly, and both ways must leave
  // the same line in the log and the same ended flow.
  struct Case {
    const char* what;
    std::function<void(ReviewLocalService&)> answer;
    const char* line;
  } cases[] = {
      {"four stars by touch", [this](ReviewLocalService& s) { Tap(s.StarButton(4)); },
       R"({"answer":"stars","stars":4})"},
      {"not now by touch", [this](ReviewLocalService& s) { Tap(s.NotNowButton()); }, R"({"answer":"not_now"})"},
      {"five stars, no window", [](ReviewLocalService& s) { s.AnswerStars(5); }, R"({"answer":"stars","stars":5})"},
      {"not now, no window", [](ReviewLocalService& s) { s.AnswerNotNow(); }, R"({"answer":"not_now"})"},
  };
  for (const auto& c : cases) {
    // The log file goes before each case, so the count of one line further down belongs to this
    // case alone.
    std::filesystem::remove(_service->Log().Path());
    const auto request = _service->RequestReviewFlow();
    RunFrames(1);
    const auto flow = _service->LaunchReviewFlow(request->info);
    RunFrames(1);
    ASSERT_TRUE(_service->IsDialogOpen()) << c.what;
    c.answer(*_service);
    RunFrames(2);
    EXPECT_FALSE(_service->IsDialogOpen()) << c.what;
    EXPECT_EQ(_service->DialogNode(), nullptr) << c.what;
    EXPECT_TRUE(flow->IsDone()) << c.what;
    EXPECT_FALSE(flow->Failed()) << c.what;
    // A second answer finds no dialog and changes nothing.
    EXPECT_FALSE(_service->AnswerStars(1)) << c.what;
    EXPECT_FALSE(_service->AnswerNotNow()) << c.what;
    // The log is read only after the two late answers, so a line written by either of them would
    // break the count as well.
    const auto lines = TestSupport::ReadJsonLines(_service->Log().Path());
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0], nlohmann::ordered_json::parse(c.line)) << c.what;
  }
}

TEST_F(ReviewLocalServiceTest, StarsOutOfRangeAreNoAnswer) {
  const auto request = _service->RequestReviewFlow();
  RunFrames(1);
  _service->LaunchReviewFlow(request->info);
  // 0 and 6 are the nearest values outside the range of 1 to 5. A refused value must leave the
  // dialog open, so that a proper answer can still follow.
  for (int stars : {0, -1, 6, 100}) EXPECT_FALSE(_service->AnswerStars(stars)) << stars;
  EXPECT_TRUE(_service->IsDialogOpen());
}

TEST_F(ReviewLocalServiceTest, TheShadeKeepsTouchesFromTheGameUnderneath) {
  int gameClicks = 0;
  auto* gameButton = AddImage("GameButton", _canvasNode, {1080, 1920})->GetNode()->AddComponent<Platform::UI::Button>();
  gameButton->AddListener([&] { ++gameClicks; });
  const auto request = _service->RequestReviewFlow();
  RunFrames(1);
  _service->LaunchReviewFlow(request->info);
  RunFrames(1);
  // The game button is as large as 1080 by 1920 and would take this tap if the shade let it
  // through. The same tap after the dialog has gone counts one click, which shows that the zero
  // here is due to the shade and not to a tap that missed.
  TapAt({540, 120});  // on the shade, well below the panel
  EXPECT_EQ(gameClicks, 0);
  EXPECT_TRUE(_service->IsDialogOpen());
  _service->AnswerNotNow();
  RunFrames(2);
  TapAt({540, 120});
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(ReviewLocalServiceTest, ReplacingTheServiceEndsAnOpenFlow) {
  const auto request = _service->RequestReviewFlow();
  RunFrames(1);
  const auto flow = _service->LaunchReviewFlow(request->info);
  // The reference turns null once the node is destroyed, which a plain pointer could not show. It
  // is taken before the service is replaced, and from then on the test uses only this and the
  // flow.
  const Platform::Ref<Platform::Node> dialog = _service->DialogNode();
  ASSERT_TRUE(dialog.Get());
  Platform::ReviewService::SetInstance(nullptr);
  // The flow ends within SetInstance, before another frame runs. It ends as failed, unlike a flow
  // answered with "Not now", which ends without failure.
  EXPECT_TRUE(flow->IsDone());
  EXPECT_TRUE(flow->Failed());
  RunFrames(2);  // the dialog goes with its service
  EXPECT_EQ(dialog.Get(), nullptr);
}

}  // namespace
