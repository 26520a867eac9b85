// The review prompt as the stage result runs it: a routine that ends once the dialog is answered,
// with fresh review information for every prompt.
#include "vorn/extensions/storereview/StoreReview.h"

#include <vector>

#include "support/JsonLines.h"
#include "support/ReviewFixture.h"

namespace {

using Vorn::Extensions::StoreReviewWrapper_1_5::StoreReview;
using StoreReviewTest = ReviewTest::ReviewFixture;

TEST_F(StoreReviewTest, ThePromptEndsWhenTheDialogIsAnswered) {
  struct Case {
    const char* what;
    std::function<void(Platform::ReviewLocalService&)> answer;
    const char* answerText;
  } cases[] = {
      {"stars", [this](Platform::ReviewLocalService& s) { Tap(s.StarButton(3)); }, "stars"},
      {"not now", [this](Platform::ReviewLocalService& s) { Tap(s.NotNowButton()); }, "not_now"},
  };
  size_t prompts = 0;
  for (const auto& c : cases) {
    const auto prompt = StartPrompt();
    RunUntilDialogOrEnd(prompt);
    ASSERT_TRUE(_service->IsDialogOpen()) << c.what;
    RunFrames(30);
    EXPECT_TRUE(prompt.IsRunning()) << c.what << ": the prompt waits for the player";
    c.answer(*_service);
    RunFrames(2);
    EXPECT_FALSE(prompt.IsRunning()) << c.what;
    EXPECT_FALSE(StoreReview::HasReviewInfo()) << c.what << ": the next prompt asks afresh";
    EXPECT_EQ(_service->RequestCount(), ++prompts) << c.what;
    const auto lines = TestSupport::ReadJsonLines(_service->Log().Path());
    ASSERT_EQ(lines.size(), prompts) << c.what;
    EXPECT_EQ(lines.back()["answer"], c.answerText) << c.what;
  }
}

TEST_F(StoreReviewTest, InitializeKeepsTheInformationUntilAPromptUsesIt) {
  Host()->StartRoutine(StoreReview::Initialize());
  EXPECT_TRUE(StoreReview::HasPendingRequest());
  RunFrames(2);
  EXPECT_TRUE(StoreReview::HasReviewInfo());
  EXPECT_FALSE(StoreReview::HasPendingRequest());
  Host()->StartRoutine(StoreReview::Initialize());  // already held: no new request
  const auto prompt = StartPrompt();
  RunUntilDialogOrEnd(prompt);
  EXPECT_EQ(_service->RequestCount(), 1u);
  EXPECT_TRUE(_service->IsDialogOpen());
}

TEST_F(StoreReviewTest, AFailedRequestStillLetsTheGameGoOn) {
  _service->SetRequestFails(true);
  const auto prompt = StartPrompt();
  RunFrames(8);  // a few frames for the request and the launch to come back
  EXPECT_FALSE(prompt.IsRunning());
  EXPECT_FALSE(_service->IsDialogOpen());
  EXPECT_FALSE(StoreReview::HasReviewInfo());
  EXPECT_FALSE(StoreReview::HasPendingRequest());
}

TEST_F(StoreReviewTest, APromptLeftByItsSceneDoesNotSpoilTheNextOne) {
  auto prompt = StartPrompt();
  RunUntilDialogOrEnd(prompt);
  ASSERT_TRUE(_service->IsDialogOpen());
  // The scene goes while the dialog is up; the dialog stays until the player answers it.
  Platform::World::Instance().Destroy(Host()->GetNode());
  RunFrames(2);
  EXPECT_FALSE(prompt.IsRunning());
  EXPECT_TRUE(_service->IsDialogOpen());
  Tap(_service->StarButton(5));
  RunFrames(2);
  EXPECT_FALSE(_service->IsDialogOpen());

  prompt = StartPrompt();
  RunUntilDialogOrEnd(prompt);
  EXPECT_EQ(_service->RequestCount(), 2u);
  ASSERT_TRUE(_service->IsDialogOpen()) << "the used information was not launched again";
  _service->AnswerNotNow();
  RunFrames(2);
  EXPECT_FALSE(prompt.IsRunning());
}

// A review library under the test's control, whose operations end when the test says, as often as it
// says.
class ScriptedReviewService : public Platform::ReviewService {
 public:
  std::shared_ptr<Platform::ReviewOperation> RequestReviewFlow() override {
    requests.push_back(std::make_shared<Platform::ReviewOperation>());
    return requests.back();
  }
  std::shared_ptr<Platform::ReviewOperation> LaunchReviewFlow(
      const std::optional<Platform::ReviewInfo>& info) override {
    launchedWith.push_back(info);
    launches.push_back(std::make_shared<Platform::ReviewOperation>());
    return launches.back();
  }
  static void Succeed(Platform::ReviewOperation& operation, uint64_t id) {
    operation.error.clear();
    operation.info = Platform::ReviewInfo{id};
    operation.done.MarkDone();
  }
  std::vector<std::shared_ptr<Platform::ReviewOperation>> requests, launches;
  std::vector<std::optional<Platform::ReviewInfo>> launchedWith;
};

TEST_F(StoreReviewTest, AnOperationReportingTwiceIsHeardOnce) {
  auto scripted = std::make_unique<ScriptedReviewService>();
  ScriptedReviewService* library = scripted.get();
  Platform::ReviewService::SetInstance(std::move(scripted));

  // Two prompts at once share one request.
  const auto first = StartPrompt();
  const auto second = StartPrompt();
  ASSERT_EQ(library->requests.size(), 1u);
  ScriptedReviewService::Succeed(*library->requests[0], 7);
  RunFrames(2);
  ScriptedReviewService::Succeed(*library->requests[0], 8);  // the same request reports again
  RunFrames(2);
  // One prompt launched with the information, the other found none left.
  ASSERT_EQ(library->launchedWith.size(), 2u);
  EXPECT_EQ(library->launchedWith[0]->id, 7u);
  EXPECT_FALSE(library->launchedWith[1].has_value());
  EXPECT_FALSE(StoreReview::HasReviewInfo());

  for (auto& launch : library->launches) launch->done.MarkDone();
  library->launches[0]->done.MarkDone();  // and a launch that reports twice
  RunFrames(2);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_FALSE(second.IsRunning());
  EXPECT_EQ(library->requests.size(), 1u);
  EXPECT_FALSE(StoreReview::HasReviewInfo());
}

}  // namespace
