/*
 * Runs the coin panel at the end of a stage as a small state machine: Initialize computes the
 * plain outcome and starts CoMain, which opens the choice, and Update keeps the bonus outcome in
 * step with the roulette while that choice is open. A click fixes one outcome in _viewCoin and
 * _nextCoin and reports it through the callback. From Clicked, the owner calls either
 * PlayCoinEffect, which ends in CloseCoin, or ResumeWaitingClicked, which opens the choice again.
 * Calls that arrive in another state are ignored.
 */
#include "meta/PresentResultCoinView.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/vec2.hpp>
#include <string>

#include "data/IngameRule.h"
#include "platform/core/Node.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/RectTransform.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

namespace {
Platform::Node* NodeOf(const Platform::Component* c) { return c ? c->GetNode() : nullptr; }

// Takes 64 bits so that callers can add or multiply before the limit applies: 2,000,000,000 +
// 500,000,000 would overflow a 32-bit int, but here it is clamped first and narrowed after.
// Negative amounts become 0.
int CapCoins(int64_t coins) { return static_cast<int>(std::clamp<int64_t>(coins, 0, IngameRule::COIN_NUMBER_MAX)); }
}  // namespace

void PresentResultCoinView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_bgButton", _bgButton);
  fields.ReadRef("_coinView", _coinView);
  fields.ReadRef("_bonusChanceBar", _bonusChanceBar);
  fields.ReadRef("_bonusButton", _bonusButton);
  fields.ReadRef("_bonusCoinNumberText", _bonusCoinNumberText);
  fields.ReadRef("_enoughButton", _enoughButton);
  fields.ReadRef("_enoughCoinNumberText", _enoughCoinNumberText);
  fields.ReadRef("_roulette", _roulette);
}

// Can be called again on the same view: running routines are stopped first, so an earlier sequence
// cannot change the state or raise CloseCoin in the middle of the new one.
void PresentResultCoinView::Initialize(int prevCoin, int sectionCoin, int stageCoin,
                                       CoinEffectManager* coinEffectManager, CoinView* ingameCoinView,
                                       PresentResultEventCallback callback) {
  StopAllRoutines();
  _onPresentResultEventCallback = std::move(callback);
  _coinEffectManager = coinEffectManager;
  _ingameCoinView = ingameCoinView;
  _prevCoin = prevCoin;
  _sectionCoin = sectionCoin;
  _stageCoin = stageCoin;
  _viewCoinDefault = stageCoin;
  // The label shows the stage's coins, but only the section's coins are added to the total. With
  // prevCoin 500, sectionCoin 30 and stageCoin 120, the view shows 120 and the counter goes to
  // 530, if the cap allows it.
  _nextCoinDefault = CapCoins(int64_t{prevCoin} + sectionCoin);
  _viewCoin = _viewCoinDefault;
  _nextCoin = _nextCoinDefault;
  // CapCoins never returns a negative, so -1 matches no real figure and the RecalcBonus call below
  // always writes the label.
  _shownBonusText = -1;

  Vorn::SetActiveSafe(NodeOf(_bonusChanceBar.Get()), true);
  Vorn::SetActiveSafe(NodeOf(_roulette.Get()), true);
  if (Roulette* roulette = _roulette.Get()) roulette->Initialize();
  // The background only keeps taps from reaching the HUD behind it.
  if (Platform::UI::Button* bg = _bgButton.Get()) {
    bg->RemoveAllListeners();
    bg->AddListener([] {});
  }
  if (CoinView* coin = _coinView.Get()) coin->SetCoinNumber(stageCoin);
  if (Platform::UI::Button* bonus = _bonusButton.Get()) {
    bonus->RemoveAllListeners();
    bonus->AddListener([this] { OnClickBonusCoin(); });
    Vorn::SetActiveSafe(bonus->GetNode(), false);
  }
  RecalcBonus();
  if (Platform::UI::Button* enough = _enoughButton.Get()) {
    enough->RemoveAllListeners();
    enough->AddListener([this] { OnClickEnoughCoin(); });
    Vorn::SetActiveSafe(enough->GetNode(), false);
  }
  if (Platform::UI::Text* text = _enoughCoinNumberText.Get()) text->SetText(std::to_string(stageCoin));
  StartRoutine(CoMain());
}

Platform::Routine PresentResultCoinView::CoMain() {
  _state = State::WaitingInitialize;
  Vorn::SetActiveSafe(NodeOf(_bonusButton.Get()), true);
  _state = State::WaitingClicked;
  // The plain amount comes a moment later, so the roulette is what the player sees first.
  co_await Platform::WaitSeconds(IngameRule::RESULT_ENOUGH_BUTTON_INTERVAL);
  Vorn::SetActiveSafe(NodeOf(_enoughButton.Get()), true);
}

void PresentResultCoinView::Update() {
  // The needle moves only while the choice is open, so after a click the multiplier stays at the
  // one the bonus figures were computed from.
  if (_state != State::WaitingClicked) return;
  if (Roulette* roulette = _roulette.Get()) roulette->UpdateCursor();
  RecalcBonus();
}

// Without a roulette the multiplier is 1. For 120 stage coins and a multiplier of 3 the label
// reads "+360", as long as that is under the cap.
void PresentResultCoinView::RecalcBonus() {
  const Roulette* roulette = _roulette.Get();
  const int coef = roulette ? roulette->BonusCoef() : 1;
  _viewCoinBonus = CapCoins(int64_t{_stageCoin} * coef);
  _nextCoinBonus = CapCoins(int64_t{_prevCoin} + IngameRule::CalcResultBonusCoinDiff(_sectionCoin, _stageCoin, coef));
  if (_viewCoinBonus == _shownBonusText) return;
  _shownBonusText = _viewCoinBonus;
  if (Platform::UI::Text* text = _bonusCoinNumberText.Get()) text->SetText(fmt::format("+{}", _viewCoinBonus));
}

void PresentResultCoinView::OnClickBonusCoin() {
  if (_state != State::WaitingClicked) return;
  // The plain amount is not offered any more: the player chose the video.
  StopAllRoutines();
  // Set before Raise, because the handler may call PlayCoinEffect or ResumeWaitingClicked straight
  // away and both require Clicked.
  _state = State::Clicked;
  _viewCoin = _viewCoinBonus;
  _nextCoin = _nextCoinBonus;
  const Roulette* roulette = _roulette.Get();
  Raise(PresentResultEvent::ClickBonusCoin, roulette ? roulette->BonusCoef() : 1);
}

void PresentResultCoinView::OnClickEnoughCoin() {
  if (_state != State::WaitingClicked) return;
  // Ends CoMain if it is still waiting to show the plain button.
  StopAllRoutines();
  Vorn::SetActiveSafe(NodeOf(_bonusChanceBar.Get()), false);
  Vorn::SetActiveSafe(NodeOf(_roulette.Get()), false);
  _state = State::Clicked;
  _viewCoin = _viewCoinDefault;
  _nextCoin = _nextCoinDefault;
  Raise(PresentResultEvent::ClickEnoughCoin, 1);
}

// Puts back the plain outcome and everything either click may have hidden. The click stopped
// CoMain, so the plain button has to be shown here.
void PresentResultCoinView::ResumeWaitingClicked() {
  if (_state != State::Clicked) return;
  _state = State::WaitingClicked;
  _viewCoin = _viewCoinDefault;
  _nextCoin = _nextCoinDefault;
  Vorn::SetActiveSafe(NodeOf(_bonusChanceBar.Get()), true);
  Vorn::SetActiveSafe(NodeOf(_roulette.Get()), true);
  Vorn::SetActiveSafe(NodeOf(_bonusButton.Get()), true);
  // The plain amount at once this time: the player has just turned the video down once.
  Vorn::SetActiveSafe(NodeOf(_enoughButton.Get()), true);
}

void PresentResultCoinView::PlayCoinEffect() {
  if (_state != State::Clicked) return;
  StartRoutine(CoPlayCoinEffect());
}

// Height of the coin label's centre on the canvas, where the flight starts; 0 when the label or
// its rectangle is missing.
float PresentResultCoinView::CoinLabelCanvasY() const {
  const CoinView* coin = _coinView.Get();
  const auto* rect = coin ? coin->GetNode()->GetComponent<Platform::UI::RectTransform>() : nullptr;
  if (!rect) return 0.0f;
  return rect->CanvasRect().Center().y;
}

Platform::Routine PresentResultCoinView::CoPlayCoinEffect() {
  _state = State::PlayingCoinEffect;
  Vorn::SetActiveSafe(NodeOf(_bonusButton.Get()), false);
  Vorn::SetActiveSafe(NodeOf(_enoughButton.Get()), false);
  // With nothing gained, for instance when the total was already at the cap, the flight is skipped
  // and the view closes after 1.3 seconds instead of 2.3.
  if (_prevCoin < _nextCoin) {
    if (CoinView* coin = _coinView.Get()) coin->SetCoinNumber(_viewCoin);
    if (CoinEffectManager* manager = _coinEffectManager.Get()) {
      manager->PlayCoinEffect(_prevCoin, _nextCoin, glm::vec2(0.0f, CoinLabelCanvasY()),
                              [counter = _ingameCoinView](int shown) {
                                if (CoinView* c = counter.Get()) c->SetCoinNumber(shown);
                              });
    } else if (CoinView* counter = _ingameCoinView.Get()) {
      // Without an effect manager the counter jumps straight to the new total.
      counter->SetCoinNumber(_nextCoin);
    }
    co_await Platform::WaitSeconds(COIN_FLIGHT_SECONDS);
  }
  co_await Platform::WaitSeconds(CLOSE_WAIT_SECONDS);
  // Set before Raise, so a handler that initializes the view again does not have its new state
  // overwritten.
  _state = State::Finished;
  Raise(PresentResultEvent::CloseCoin, 0);
}

void PresentResultCoinView::Raise(PresentResultEvent presentResultEvent, int parameter) {
  // A copy: the handler may initialize this view again (and so replace the callback) while it runs.
  const PresentResultEventCallback callback = _onPresentResultEventCallback;
  if (callback) callback(presentResultEvent, parameter);
}

}  // namespace Project
