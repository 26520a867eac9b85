/*
 * Fills the present box's gauge with the points just earned and, once it is full, lets the player
 * claim the item or give it up. CoMain runs the gauge and ends either in Finished, where a tap on
 * the background closes the view, or in WaitingClicked, where Update runs a countdown. A choice,
 * or the end of the countdown, moves to Clicked and raises an event; OpenReward or
 * ResumeWaitingClicked carries on from there. CloseReward is raised at most once per Initialize.
 */
#include "meta/PresentResultRewardView.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <string>

#include "data/IngameRule.h"
#include "data/ItemType.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/time/Time.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

namespace {
Platform::Node* NodeOf(const Platform::Component* c) { return c ? c->GetNode() : nullptr; }

// Off and on again, so the effect's animation starts from its beginning.
void Replay(Platform::Node* node) {
  Vorn::SetActiveSafe(node, false);
  Vorn::SetActiveSafe(node, true);
}
}  // namespace

void PresentResultRewardView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_bgButton", _bgButton);
  fields.ReadRef("_victoryBar", _victoryBar);
  fields.ReadRef("_pointGaugeParent", _pointGaugeParent);
  fields.ReadRef("_pointGauge", _pointGauge);
  fields.ReadRef("_pointTextMesh", _pointTextMesh);
  fields.ReadRef("_percentTextMesh", _percentTextMesh);
  fields.ReadRef("_itemThumbnailImage", _itemThumbnailImage);
  fields.ReadRef("_newRewardBar", _newRewardBar);
  fields.ReadRef("_claimButton", _claimButton);
  fields.ReadRef("_loseRewardButton", _loseRewardButton);
  fields.ReadRef("_countDownGauge", _countDownGauge);
  fields.ReadRef("_countDownTextMesh", _countDownTextMesh);
  fields.ReadRef("_fullParticle", _fullParticle);
  fields.ReadRef("_openParticle", _openParticle);
  fields.ReadRef("_getStampImage", _getStampImage);
  fields.ReadRef("_tapToContinueText", _tapToContinueText);
}

void PresentResultRewardView::Initialize(const PresentBoxData& presentBoxData, int nextHandId, int prevPoint,
                                         int addPoint, Vorn::SpriteCache* spriteCache,
                                         PresentResultEventCallback callback) {
  // Ends a gauge run or an opening left from the previous use, which would otherwise go on
  // changing the nodes reset below.
  StopAllRoutines();
  _onPresentResultEventCallback = std::move(callback);
  // Stored before SetThumbnail runs, which takes the item's type from it.
  _presentBoxData = presentBoxData;
  _closeRaised = false;
  _opened = false;
  if (Platform::UI::Button* bg = _bgButton.Get()) {
    bg->RemoveAllListeners();
    bg->AddListener([this] { OnClickBg(); });
  }
  Vorn::SetActiveSafe(_victoryBar.Get(), true);
  Vorn::SetActiveSafe(_pointGaugeParent.Get(), true);
  Vorn::SetActiveSafe(NodeOf(_pointTextMesh.Get()), true);
  Vorn::SetActiveSafe(_percentTextMesh.Get(), true);
  const auto maxPoint = static_cast<float>(presentBoxData.point);
  SetPointGaugeAndText(static_cast<float>(prevPoint), maxPoint);
  SetThumbnail(spriteCache, nextHandId);
  Vorn::SetActiveSafe(_newRewardBar.Get(), false);
  if (Platform::UI::Button* claim = _claimButton.Get()) {
    claim->RemoveAllListeners();
    claim->AddListener([this] { OnClickClaim(); });
    Vorn::SetActiveSafe(claim->GetNode(), false);
  }
  if (Platform::UI::Button* lose = _loseRewardButton.Get()) {
    lose->RemoveAllListeners();
    lose->AddListener([this] { OnClickLoseReward(); });
    Vorn::SetActiveSafe(lose->GetNode(), false);
  }
  Vorn::SetActiveSafe(NodeOf(_countDownGauge.Get()), false);
  Vorn::SetActiveSafe(NodeOf(_countDownTextMesh.Get()), false);
  Vorn::SetActiveSafe(_fullParticle.Get(), false);
  Vorn::SetActiveSafe(_openParticle.Get(), false);
  Vorn::SetActiveSafe(_getStampImage.Get(), false);
  Vorn::SetActiveSafe(_tapToContinueText.Get(), false);
  // Resets the label and gauge while they are hidden. The time itself starts to run only in
  // WaitingClicked, so the gauge animation uses up none of it.
  SetCountDown(COUNT_DOWN_DURATION);
  // Added in 64 bits and cut at the box's maximum: 80 points plus 50 in a box of 100 stop at 100.
  const float nextPoint = std::min(static_cast<float>(int64_t{prevPoint} + addPoint), maxPoint);
  // A view used before may still be in Finished; from here on a tap on the background is ignored
  // until the gauge has run.
  _state = State::Playing;
  StartRoutine(CoMain(static_cast<float>(prevPoint), nextPoint, maxPoint));
}

// Leaves the image as it is when there is no cache, or when neither the item's sprite nor the
// fallback is found.
void PresentResultRewardView::SetThumbnail(Vorn::SpriteCache* spriteCache, int itemId) {
  Platform::UI::Image* image = _itemThumbnailImage.Get();
  if (!image || !spriteCache) return;
  const auto type = static_cast<ItemType>(_presentBoxData.type);
  const std::string name = IngameRule::GetItemThumbnailSpriteName(type, itemId);
  // A pointer, because the fallback below has to redirect it to another entry; a reference could
  // not be rebound.
  const std::optional<Platform::UI::Sprite>* sprite = &spriteCache->GetSprite(name);
  if (!sprite->has_value()) {
    // The item's own picture is not in the atlas: the kind's blank picture says at least what it is.
    const std::string fallback = IngameRule::GetItemThumbnailSpriteName(type, 0);
    Platform::Log::Warningf("Present box: no sprite '{}' in the HUD's atlas; showing '{}'", name, fallback);
    sprite = &spriteCache->GetSprite(fallback);
  }
  if (sprite->has_value()) image->SetSprite(*sprite);
}

// The percentage is rounded down, so 199 of 200 points reads 99 and the label does not claim a
// full box too early.
void PresentResultRewardView::SetPointGaugeAndText(float current, float max) {
  // A level that needs no points is full from the start (and must not divide by nothing).
  const float ratio = max > 0.0f ? current / max : 1.0f;
  if (Platform::UI::Image* gauge = _pointGauge.Get()) gauge->SetFillAmount(ratio);
  if (Platform::UI::Text* text = _pointTextMesh.Get())
    text->SetText(std::to_string(static_cast<int>(std::floor(ratio * 100.0f))));
}

// Seconds are rounded up: 4.2 reads 5, and 0 appears only when the time is really over.
void PresentResultRewardView::SetCountDown(float timer) {
  _countDownTimer = timer;
  if (Platform::UI::Text* text = _countDownTextMesh.Get())
    text->SetText(std::to_string(static_cast<int>(std::ceil(timer))));
  if (Platform::UI::Image* gauge = _countDownGauge.Get()) gauge->SetFillAmount(timer / COUNT_DOWN_DURATION);
}

// Moves the gauge evenly from the old points to the new: from 20 to 60, half-way through the
// animation it stands at 40. What follows depends on whether the box is full.
Platform::Routine PresentResultRewardView::CoMain(float prevPoint, float nextPoint, float maxPoint) {
  _state = State::Playing;
  co_await Platform::WaitSeconds(GAUGE_WAIT_SECONDS);
  float timer = ANIM_DURATION;
  while (timer > 0.0f) {
    timer = std::max(0.0f, timer - Platform::Time::DeltaTime());
    SetPointGaugeAndText(glm::mix(prevPoint, nextPoint, 1.0f - timer / ANIM_DURATION), maxPoint);
    co_await Platform::WaitFrame();
  }
  SetPointGaugeAndText(nextPoint, maxPoint);
  co_await Platform::WaitSeconds(GAUGE_WAIT_SECONDS);
  // A box that is not full ends here, with no choice to make. A box whose maximum is 0 passes this
  // test and goes on to the claim.
  if (nextPoint < maxPoint) {
    Vorn::SetActiveSafe(_tapToContinueText.Get(), true);
    _state = State::Finished;
    co_return;
  }
  Vorn::SetActiveSafe(_victoryBar.Get(), false);
  Vorn::SetActiveSafe(_newRewardBar.Get(), true);
  Replay(_fullParticle.Get());
  Vorn::SetActiveSafe(_pointGaugeParent.Get(), false);
  Vorn::SetActiveSafe(NodeOf(_pointTextMesh.Get()), false);
  Vorn::SetActiveSafe(_percentTextMesh.Get(), false);
  Vorn::SetActiveSafe(NodeOf(_claimButton.Get()), true);
  Vorn::SetActiveSafe(NodeOf(_countDownGauge.Get()), true);
  Vorn::SetActiveSafe(NodeOf(_countDownTextMesh.Get()), true);
  // This opens the claim button to taps and starts the countdown in Update, so the time is already
  // running when the button to give up appears.
  _state = State::WaitingClicked;
  // A claim does not stop this wait. If the button appears afterwards, its taps are ignored in
  // Clicked until the choice is reopened.
  co_await Platform::WaitSeconds(LOSE_BUTTON_DELAY_SECONDS);
  Vorn::SetActiveSafe(NodeOf(_loseRewardButton.Get()), true);
}

// Runs only in WaitingClicked, so the countdown stands still once a choice has been made.
void PresentResultRewardView::Update() {
  if (_state != State::WaitingClicked || _countDownTimer <= 0.0f) return;
  const float prev = _countDownTimer;
  _countDownTimer = std::max(0.0f, _countDownTimer - Platform::Time::DeltaTime());
  // The label is rewritten only when the rounded second changes, as from 4.1 to 3.9, where 5
  // becomes 4. The gauge moves every frame.
  if (std::ceil(_countDownTimer) != std::ceil(prev)) {
    if (Platform::UI::Text* text = _countDownTextMesh.Get())
      text->SetText(std::to_string(static_cast<int>(std::ceil(_countDownTimer))));
  }
  if (Platform::UI::Image* gauge = _countDownGauge.Get()) gauge->SetFillAmount(_countDownTimer / COUNT_DOWN_DURATION);
  if (_countDownTimer <= 0.0f) {
    // Time is up: the item is given up as if the player had said so.
    _state = State::Clicked;
    Raise(PresentResultEvent::ClickLoseReward, 0);
  }
}

// Leaving WaitingClicked before the event keeps a double tap, or the countdown, from raising a
// second one. It also lets the handler call OpenReward or ResumeWaitingClicked straight away, as
// both require Clicked.
void PresentResultRewardView::OnClickClaim() {
  if (_state != State::WaitingClicked) return;
  _state = State::Clicked;
  Raise(PresentResultEvent::ClickClaimReward, 0);
}

void PresentResultRewardView::OnClickLoseReward() {
  if (_state != State::WaitingClicked) return;
  _state = State::Clicked;
  Raise(PresentResultEvent::ClickLoseReward, 0);
}

// Gives the full countdown again. The state stays Clicked while the reward opens, so _opened is
// what keeps a late call from bringing the buttons back then.
void PresentResultRewardView::ResumeWaitingClicked() {
  if (_state != State::Clicked || _opened) return;
  SetCountDown(COUNT_DOWN_DURATION);
  Vorn::SetActiveSafe(NodeOf(_claimButton.Get()), true);
  Vorn::SetActiveSafe(NodeOf(_loseRewardButton.Get()), true);
  _state = State::WaitingClicked;
}

void PresentResultRewardView::OpenReward() {
  if (_state != State::Clicked || _opened) return;
  _opened = true;
  // CoMain may still be waiting to show the button to give up, which would otherwise appear during
  // the opening.
  StopAllRoutines();
  StartRoutine(CoOpenReward());
}

// Clears away the choice and the gauge, stamps the item and plays the opening effect. The view
// then closes without a tap.
Platform::Routine PresentResultRewardView::CoOpenReward() {
  Vorn::SetActiveSafe(NodeOf(_claimButton.Get()), false);
  Vorn::SetActiveSafe(NodeOf(_loseRewardButton.Get()), false);
  Vorn::SetActiveSafe(_pointGaugeParent.Get(), false);
  Vorn::SetActiveSafe(NodeOf(_pointTextMesh.Get()), false);
  Vorn::SetActiveSafe(_percentTextMesh.Get(), false);
  Vorn::SetActiveSafe(NodeOf(_countDownGauge.Get()), false);
  Vorn::SetActiveSafe(NodeOf(_countDownTextMesh.Get()), false);
  Vorn::SetActiveSafe(_getStampImage.Get(), true);
  Vorn::SetActiveSafe(_fullParticle.Get(), false);
  Replay(_openParticle.Get());
  co_await Platform::WaitSeconds(OPEN_CELEBRATION_SECONDS);
  _state = State::Finished;
  RaiseCloseReward();
}

// Taps count only in Finished, so the gauge animation and the choice cannot be skipped by touching
// the background.
void PresentResultRewardView::OnClickBg() {
  if (_state != State::Finished) return;
  RaiseCloseReward();
}

// After an opened reward the view is in Finished too, so a tap could follow the automatic close.
// The flag is set before the event, which also covers a handler that leads back here.
void PresentResultRewardView::RaiseCloseReward() {
  if (_closeRaised) return;
  _closeRaised = true;
  Raise(PresentResultEvent::CloseReward, 0);
}

// CoOpenReward leaves _openParticle on when it ends; it goes off here or in the next Initialize.
void PresentResultRewardView::HideRewardEffect() {
  Vorn::SetActiveSafe(_fullParticle.Get(), false);
  Vorn::SetActiveSafe(_openParticle.Get(), false);
}

void PresentResultRewardView::Raise(PresentResultEvent presentResultEvent, int parameter) {
  // The copy stays valid even if the handler calls Initialize, which replaces the member while the
  // call is still running.
  const PresentResultEventCallback callback = _onPresentResultEventCallback;
  if (callback) callback(presentResultEvent, parameter);
}

}  // namespace Project
