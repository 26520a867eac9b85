/*
 * Runs the coin view and the reward view one at a time, both reporting to the same callback.
 * Initialize must come first and shows nothing: it only stores what the show methods later hand
 * on. Each show method hides the other view's node, then turns on its own or, when it has nothing
 * to show, raises the closing event itself so that the caller's sequence goes on. The remaining
 * calls are passed to the view concerned and do nothing when it is unset.
 */
#include "meta/PresentResultView.h"

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

namespace {
// Needed because either view reference may be unset, and GetNode cannot be called through a null
// pointer.
Platform::Node* NodeOf(const Platform::Component* c) { return c ? c->GetNode() : nullptr; }
}  // namespace

void PresentResultView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_presentResultCoinView", _presentResultCoinView);
  fields.ReadRef("_presentResultRewardView", _presentResultRewardView);
}

void PresentResultView::Initialize(const PresentBoxData* presentBoxData, int nextHandId, int prevPresentPoint,
                                   int addPresentPoint, Vorn::SpriteCache* ingameSpriteCache,
                                   PresentResultEventCallback callback) {
  // Copied because the box is read only later, in ShowRewardView, when the caller's pointer may no
  // longer be valid. Null is kept as an empty optional.
  _presentBoxData = presentBoxData ? std::optional<PresentBoxData>(*presentBoxData) : std::nullopt;
  _nextHandId = nextHandId;
  _prevPresentPoint = prevPresentPoint;
  _addPresentPoint = addPresentPoint;
  _ingameSpriteCache = ingameSpriteCache;
  _onPresentResultEventCallback = std::move(callback);
}

void PresentResultView::ShowCoinView(int prevCoin, int sectionCoin, int stageCoin, CoinEffectManager* coinEffectManager,
                                     CoinView* ingameCoinView) {
  PresentResultCoinView* coin = _presentResultCoinView.Get();
  Vorn::SetActiveSafe(NodeOf(_presentResultRewardView.Get()), false);
  if (!coin) {
    // Without the coin view the coins are taken as they are, so the result still goes on.
    Platform::Log::Warningf(
        "PresentResultView on '{}': no coin view (_presentResultCoinView); the plain coins are taken",
        GetNode()->PathName());
    // Both calls run on a local copy, so a handler that sets a new callback through Initialize
    // does not replace the function while it is running. The choice goes out before the close, in
    // that order.
    if (const PresentResultEventCallback callback = _onPresentResultEventCallback) {
      callback(PresentResultEvent::ClickEnoughCoin, 1);
      callback(PresentResultEvent::CloseCoin, 0);
    }
    return;
  }
  Vorn::SetActiveSafe(coin->GetNode(), true);
  coin->Initialize(prevCoin, sectionCoin, stageCoin, coinEffectManager, ingameCoinView, _onPresentResultEventCallback);
}

void PresentResultView::PlayCoinEffect() {
  if (PresentResultCoinView* coin = _presentResultCoinView.Get()) coin->PlayCoinEffect();
}

void PresentResultView::ShowRewardView() {
  Vorn::SetActiveSafe(NodeOf(_presentResultCoinView.Get()), false);
  PresentResultRewardView* reward = _presentResultRewardView.Get();
  // Warns only when there is a box to show; having no box left is a normal end and stays silent.
  if (_presentBoxData && !reward)
    Platform::Log::Warningf(
        "PresentResultView on '{}': no reward view (_presentResultRewardView); the box is not shown",
        GetNode()->PathName());
  if (!_presentBoxData || !reward) {
    if (const PresentResultEventCallback callback = _onPresentResultEventCallback)
      callback(PresentResultEvent::CloseReward, 0);
    return;
  }
  Vorn::SetActiveSafe(reward->GetNode(), true);
  reward->Initialize(*_presentBoxData, _nextHandId, _prevPresentPoint, _addPresentPoint, _ingameSpriteCache,
                     _onPresentResultEventCallback);
}

void PresentResultView::OpenReward() {
  if (PresentResultRewardView* reward = _presentResultRewardView.Get()) reward->OpenReward();
}

void PresentResultView::HideRewardEffect() {
  if (PresentResultRewardView* reward = _presentResultRewardView.Get()) reward->HideRewardEffect();
}

void PresentResultView::ResumeAfterCancelledVideo() {
  PresentResultCoinView* coin = _presentResultCoinView.Get();
  // The show methods leave at most one of the two views on, so being active tells which one made
  // the offer. A view under a switched-off parent is not resumed either.
  if (coin && coin->GetNode()->ActiveInHierarchy()) coin->ResumeWaitingClicked();
  PresentResultRewardView* reward = _presentResultRewardView.Get();
  if (reward && reward->GetNode()->ActiveInHierarchy()) reward->ResumeWaitingClicked();
}

}  // namespace Project
