/*
 * Plays the store's review flow locally: a request hands out a numbered info, a launch spends that
 * number, keeps its operation as the open flow and builds the dialog. The dialog's buttons and the
 * direct answer calls meet in Finish, which logs the answer, removes the dialog and queues the
 * operation's end. The open flow, not the dialog node, decides whether an answer is accepted, so
 * everything but the picture works without a world. Results that are due on a later frame go
 * through SdkTaskQueue.
 */
#include "platform/sdk/ReviewLocalService.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/sdk/SdkTaskQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

constexpr std::string_view ATLAS = "Common/UI/Atlas/UIAtlas";
// Above every canvas of the game: the store's dialog covers whatever is on screen.
constexpr int DIALOG_SORT_ORDER = 1000;

constexpr glm::vec2 PANEL_SIZE{900.0f, 640.0f};
constexpr float STAR_SIZE = 132.0f;
constexpr float STAR_SPACING = 156.0f;
constexpr glm::vec2 NOT_NOW_SIZE{420.0f, 124.0f};

constexpr Color SHADE_COLOR{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color PANEL_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color TITLE_COLOR{0.13f, 0.13f, 0.16f, 1.0f};
constexpr Color MESSAGE_COLOR{0.36f, 0.36f, 0.40f, 1.0f};
constexpr Color STAR_COLOR{1.0f, 0.76f, 0.10f, 1.0f};
constexpr Color NOT_NOW_COLOR{0.88f, 0.89f, 0.92f, 1.0f};
constexpr Color NOT_NOW_TEXT_COLOR{0.20f, 0.36f, 0.75f, 1.0f};

// The default anchors pin the rectangle to the middle of its parent, so positions are offsets from
// the centre. The shade passes anchors from 0 to 1 with no extra size instead, to span its whole
// parent.
UI::RectTransform* AddRect(std::string name, Node* parent, glm::vec2 size, glm::vec2 position,
                           glm::vec2 anchorMin = glm::vec2(0.5f), glm::vec2 anchorMax = glm::vec2(0.5f)) {
  Node* node = Node::Create(std::move(name), parent);
  auto* rect = node->AddComponent<UI::RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

UI::Image* AddImage(std::string name, Node* parent, glm::vec2 size, glm::vec2 position, const Color& color,
                    std::optional<UI::Sprite> sprite) {
  auto* image = AddRect(std::move(name), parent, size, position)->GetNode()->AddComponent<UI::Image>();
  image->SetColor(color);
  // Without a sprite the image stays a plain coloured rectangle, so the dialog can still be used
  // when the atlas lacks one.
  if (sprite) {
    image->SetSprite(std::move(sprite));
    image->SetType(UI::ImageType::Sliced);
  }
  return image;
}

UI::Text* AddText(std::string name, Node* parent, glm::vec2 size, glm::vec2 position, std::string text, float fontSize,
                  const Color& color) {
  auto* label = AddRect(std::move(name), parent, size, position)->GetNode()->AddComponent<UI::Text>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetAlignment(UI::TextAnchor::MiddleCenter);
  label->SetColor(color);
  // A label must not take touches itself: the one on "Not now" is as large as its button and would
  // otherwise lie between the finger and the button.
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace

ReviewLocalService::ReviewLocalService() : _log(ANSWERS_FILE_NAME) {}

ReviewLocalService::~ReviewLocalService() {
  // A flow still open when the service goes ends unanswered, so nobody waits on it for ever.
  if (_openFlow) {
    // The error is set before the operation is marked done, so whoever sees it finished also sees
    // that it failed. This happens at once and not through the queue.
    _openFlow->error = "the review service was replaced";
    _openFlow->done.MarkDone();
  }
  if (Node* dialog = _dialog.Get(); dialog && World::Exists()) World::Instance().Destroy(dialog);
}

std::shared_ptr<ReviewOperation> ReviewLocalService::RequestReviewFlow() {
  ++_requestCount;
  auto operation = std::make_shared<ReviewOperation>();
  // The switch and the id are read at the call, so a later SetRequestFails does not change a
  // request under way. The task captures no pointer to the service and can still run after the
  // service has gone.
  const bool fails = _requestFails;
  const uint64_t id = _nextInfoId++;
  SdkTaskQueue::Post(0.0, [operation, fails, id] {
    if (fails)
      operation->error = "the review request was refused";
    else
      operation->info = ReviewInfo{id};
    operation->done.MarkDone();
  });
  return operation;
}

// The checks run in a fixed order, and the second one spends the id as it tests it. An info
// launched while another flow is open is therefore used up even though that launch fails, and a
// new request is needed for the next try. Failed launches leave the open flow and its dialog as
// they were.
std::shared_ptr<ReviewOperation> ReviewLocalService::LaunchReviewFlow(const std::optional<ReviewInfo>& info) {
  auto operation = std::make_shared<ReviewOperation>();
  std::string error;
  if (!info)
    error = "no review information";
  else if (!_usedInfo.insert(info->id).second)
    error = "the review information was already used";
  else if (_openFlow)
    error = "a review flow is already open";
  if (!error.empty()) {
    SdkTaskQueue::Post(0.0, [operation, error] {
      operation->error = error;
      operation->done.MarkDone();
    });
    return operation;
  }
  _openFlow = operation;
  OpenDialog();
  return operation;
}

// Tells whether a flow waits for an answer. Without a world this is true while DialogNode and the
// button getters give nullptr.
bool ReviewLocalService::IsDialogOpen() const { return _openFlow != nullptr; }

bool ReviewLocalService::AnswerStars(int stars) {
  // Checked before Finish, so 0 or 6 stars leaves the flow open for a valid answer.
  if (stars < 1 || stars > STAR_COUNT) return false;
  return Finish(stars);
}

bool ReviewLocalService::AnswerNotNow() { return Finish(std::nullopt); }

// No stars means "Not now", which is logged but is not an error: the operation ends the same way
// for both answers, and the caller cannot tell them apart. The open flow is cleared before the end
// is queued, so a second answer returns false and a new launch is accepted even before the old
// operation is done. The queued task holds its own reference to keep the operation alive until
// then.
bool ReviewLocalService::Finish(std::optional<int> stars) {
  if (!_openFlow) return false;
  nlohmann::ordered_json line;
  if (stars) {
    line["answer"] = "stars";
    line["stars"] = *stars;
    Log::Infof("Review dialog answered with {} star(s)", *stars);
  } else {
    line["answer"] = "not_now";
    Log::Info("Review dialog answered \"Not now\"");
  }
  _log.Append(line.dump());
  CloseDialog();
  // The flow ends on the next frame, as the store's does once its dialog has gone.
  std::shared_ptr<ReviewOperation> flow = std::move(_openFlow);
  _openFlow.reset();
  SdkTaskQueue::Post(0.0, [flow] { flow->done.MarkDone(); });
  return true;
}

UI::Button* ReviewLocalService::StarButton(int stars) const {
  Node* dialog = _dialog.Get();
  if (!dialog || stars < 1 || stars > STAR_COUNT) return nullptr;
  // This path repeats the node names given in OpenDialog, as does "Panel/NotNow" below; renaming a
  // node there makes the lookup fail and the getter return nullptr.
  Node* star = dialog->Find("Panel/Stars/Star" + std::to_string(stars));
  return star ? star->GetComponent<UI::Button>() : nullptr;
}

UI::Button* ReviewLocalService::NotNowButton() const {
  Node* dialog = _dialog.Get();
  Node* button = dialog ? dialog->Find("Panel/NotNow") : nullptr;
  return button ? button->GetComponent<UI::Button>() : nullptr;
}

void ReviewLocalService::OpenDialog() {
  if (!World::Exists()) return;  // no world to show it in: it can still be answered through Answer*
  const auto atlas = UI::SpriteAtlas::Load(ATLAS);

  Node* root = Node::Create(std::string(DIALOG_NODE_NAME));
  // The store's dialog does not belong to a scene: it stays until answered.
  DontDestroyOnLoad(root);
  _dialog = root;
  auto* canvas = root->AddComponent<UI::Canvas>();
  canvas->SetSortOrder(DIALOG_SORT_ORDER);

  // The shade catches every touch, so the game under the dialog cannot be played meanwhile.
  AddRect("Shade", root, glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(1.0f))
      ->GetNode()
      ->AddComponent<UI::Image>()
      ->SetColor(SHADE_COLOR);

  Node* panel =
      AddImage("Panel", root, PANEL_SIZE, glm::vec2(0.0f), PANEL_COLOR, atlas->GetSprite("panel_round"))->GetNode();
  AddText("Title", panel, glm::vec2(820.0f, 100.0f), glm::vec2(0.0f, 220.0f), "Enjoying the game?", 64.0f, TITLE_COLOR);
  AddText("Message", panel, glm::vec2(820.0f, 80.0f), glm::vec2(0.0f, 130.0f), "Tap a star to rate it.", 44.0f,
          MESSAGE_COLOR);

  Node* stars =
      AddRect("Stars", panel, glm::vec2(STAR_SPACING * STAR_COUNT, STAR_SIZE), glm::vec2(0.0f, 0.0f))->GetNode();
  // The listeners hold a plain pointer to the service, so they first check this weak reference. It
  // expires with the service, and a button pressed after that does nothing.
  const std::weak_ptr<char> alive = _lifetime;
  for (int i = 1; i <= STAR_COUNT; ++i) {
    // Centres the row on the panel: with five stars the middle is 3, so star 1 sits at -312, star
    // 3 at 0 and star 5 at 312.
    const float x = (static_cast<float>(i) - (STAR_COUNT + 1) * 0.5f) * STAR_SPACING;
    UI::Image* image = AddImage("Star" + std::to_string(i), stars, glm::vec2(STAR_SIZE), glm::vec2(x, 0.0f), STAR_COLOR,
                                atlas->GetSprite("star"));
    // Undoes the sliced type AddImage sets along with a sprite; a star is drawn whole and keeps
    // its proportions.
    image->SetType(UI::ImageType::Simple);
    image->SetPreserveAspect(true);
    auto* button = image->GetNode()->AddComponent<UI::Button>();
    button->SetTargetGraphic(image);
    button->AddListener([this, alive, i] {
      if (!alive.expired()) AnswerStars(i);
    });
  }

  UI::Image* notNowImage = AddImage("NotNow", panel, NOT_NOW_SIZE, glm::vec2(0.0f, -200.0f), NOT_NOW_COLOR,
                                    atlas->GetSprite("button_round"));
  auto* notNow = notNowImage->GetNode()->AddComponent<UI::Button>();
  notNow->SetTargetGraphic(notNowImage);
  notNow->AddListener([this, alive] {
    if (!alive.expired()) AnswerNotNow();
  });
  AddText("Label", notNowImage->GetNode(), NOT_NOW_SIZE, glm::vec2(0.0f), std::string(NOT_NOW_TEXT), 50.0f,
          NOT_NOW_TEXT_COLOR);
}

void ReviewLocalService::CloseDialog() {
  Node* dialog = _dialog.Get();
  // The reference is dropped whether or not a world is left to destroy the node in, so the getters
  // stop finding the dialog at once.
  _dialog.Reset();
  if (dialog && World::Exists()) World::Instance().Destroy(dialog);
}

}  // namespace Platform
