#pragma once
// The in-app review of desktop and test runs. Asking for review information ends on the next
// frame (or fails, when a test says so); launching a flow with unused information puts a small
// dialog over the game (five stars and "Not now") and ends once the player has answered it. Each
// answer becomes one JSON line in "review_answers.jsonl" in the data folder ({"answer": "stars",
// "stars": n} or {"answer": "not_now"}) and an info line in the game log. A launch without
// information, or with information already used, shows nothing and ends with an error on the next
// frame, as the store's library does.
//
// The dialog can be answered by touch (its buttons) or, without a window, through Answer*: the
// autoplay bot and the tests use the latter, or find the buttons with StarButton/NotNowButton.
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/sdk/JsonLineLog.h"
#include "platform/sdk/ReviewService.h"

namespace Platform {

namespace UI {
class Button;
}

class ReviewLocalService final : public ReviewService {
 public:
  static constexpr std::string_view ANSWERS_FILE_NAME = "review_answers.jsonl";
  static constexpr std::string_view DIALOG_NODE_NAME = "ReviewDialog";
  static constexpr std::string_view NOT_NOW_TEXT = "Not now";
  static constexpr int STAR_COUNT = 5;

  ReviewLocalService();
  ~ReviewLocalService() override;

  // --- switches for tests ---
  void SetRequestFails(bool fails) { _requestFails = fails; }

  std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::optional<ReviewInfo>& info) override;

  // --- the dialog ---
  bool IsDialogOpen() const;
  // stars from 1 to STAR_COUNT. False (and nothing changes) when no dialog is open or stars is out
  // of range.
  bool AnswerStars(int stars);
  bool AnswerNotNow();
  // The dialog's buttons while it is open, else nullptr.
  UI::Button* StarButton(int stars) const;
  UI::Button* NotNowButton() const;
  Node* DialogNode() const { return _dialog.Get(); }

  size_t RequestCount() const { return _requestCount; }
  const JsonLineLog& Log() const { return _log; }

  // The running service when it is this stand-in, else nullptr: how the bot finds the dialog.
  static ReviewLocalService* Instance();

 private:
  void OpenDialog();
  void CloseDialog();
  // Ends the open flow with the answer; false when no flow waits for one.
  bool Finish(std::optional<int> stars);

  bool _requestFails = false;
  uint64_t _nextInfoId = 1;
  size_t _requestCount = 0;
  std::set<uint64_t> _usedInfo;
  std::shared_ptr<ReviewOperation> _openFlow;  // the launch the dialog answers
  Ref<Node> _dialog;
  JsonLineLog _log;
  std::shared_ptr<char> _lifetime = std::make_shared<char>();  // what pending continuations check
};

}  // namespace Platform
