/*
 * Looks at the running game and reports which screen is up, where its buttons are and how the
 * stage stands. Each Observe call starts from empty results, fills the stage snapshot, then takes
 * the first match among ad panel, review dialog, shop and the scene's result views. The number in
 * showing rises when the scene or the kind of screen changes, so a reader can tell a new screen
 * from one it has already seen. That makes the scene and kind of the previous call state that must
 * be kept between calls.
 */
#include "tools/autoplay/ScreenObserver.h"

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "frame/SceneManager.h"
#include "meta/IngameView.h"
#include "platform/core/Node.h"
#include "platform/sdk/AdService.h"
#include "platform/sdk/ReviewLocalService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tools/autoplay/BotObserver.h"

namespace Autoplay {
namespace {

using State = Project::IngameScene::State;

// A button that is missing, disabled, hidden or without a rectangle comes back with shown false,
// so callers pass pointers on unchecked but must test shown before using point.
ScreenButton ButtonOf(const Platform::UI::Button* button) {
  ScreenButton out;
  if (!button || !button->IsInteractable()) return out;
  const Platform::Node* node = button->GetNode();
  const auto* rect = node ? node->GetComponent<Platform::UI::RectTransform>() : nullptr;
  if (!rect || !node->ActiveInHierarchy()) return out;
  out.shown = true;
  out.point = rect->ScreenRect().Center();
  return out;
}

bool Showing(const Platform::Component* view) {
  return view && view->GetNode() && view->GetNode()->ActiveInHierarchy();
}

// True means a panel covers the screen, even while its close button is not up yet: tap.shown is
// then false, and nothing below the panel is looked at.
bool SeeAdPanel(ScreenObservation& out) {
  if (!Platform::AdService::HasInstance()) return false;
  const Platform::AdPanelInfo panel = Platform::AdService::Instance().ShownPanel();
  switch (panel.kind) {
    case Platform::AdPanelInfo::Kind::None: return false;
    case Platform::AdPanelInfo::Kind::Interstitial: out.kind = ScreenKind::AdInterstitial; break;
    case Platform::AdPanelInfo::Kind::RewardedVideo: out.kind = ScreenKind::AdVideo; break;
  }
  out.tap.shown = panel.closeButtonShown;
  out.tap.point = panel.closeButtonScreenPoint;
  out.secondsLeft = panel.secondsLeft;
  return true;
}

bool SeeReviewDialog(ScreenObservation& out) {
  const Platform::ReviewLocalService* review = Platform::ReviewLocalService::Instance();
  if (!review || !review->IsDialogOpen()) return false;
  out.kind = ScreenKind::ReviewDialog;
  // Stars are numbered from 1 and slots from 0, so slot 0 holds star 1; the second bound keeps the
  // loop inside the array.
  for (int i = 0; i < Platform::ReviewLocalService::STAR_COUNT && i < static_cast<int>(out.stars.size()); ++i)
    out.stars[static_cast<size_t>(i)] = ButtonOf(review->StarButton(i + 1));
  out.decline = ButtonOf(review->NotNowButton());
  return true;
}

}  // namespace

void ScreenObserver::Observe(double time, ScreenObservation& out, StageSnapshot& stage) {
  out = {};
  out.time = time;
  stage = {};
  Project::IngameScene* scene = BotObserver::CurrentIngameScene();
  // A new scene counts as a new showing even if it opens on the same kind of screen as the last
  // one.
  if (scene != _scene.Get()) {
    _scene = scene;
    ++_showing;
  }
  if (scene) {
    stage.inGame = true;
    stage.playing = scene->GetState() == State::Playing;
    // Without the manager or its common data the stage fields keep their empty values, while
    // inGame and playing are still set.
    if (const auto* manager = Project::SceneManager::Instance(); manager && manager->CommonData) {
      stage.stage = manager->CommonData->StageId;
      stage.coins = manager->CommonData->CoinNumber;
      stage.boxLevel = manager->CommonData->PresentBoxLevel;
    }
  }
  // The order matters: the first two run even without a scene, and when either reports something
  // the shop is not asked at all in that call.
  if (!SeeAdPanel(out) && !SeeReviewDialog(out) && scene) {
    if (_shop.See(*scene, time, _shopSeen)) {
      out.kind = ScreenKind::Shop;
      const ShopPoint next = NextShopTap(_shopSeen);
      out.tap = {next.shown, next.point};
    } else {
      SeeScene(*scene, out);
    }
  }
  // Compared only after the kind is settled. A change of scene and kind in one call adds two, so
  // only a difference in the number means something, not its size.
  if (out.kind != _lastKind) {
    _lastKind = out.kind;
    ++_showing;
  }
  out.showing = _showing;
}

// Returning early leaves the kind as Observe reset it, which is how a view that is absent, hidden
// or not yet waiting for a click is reported.
void ScreenObserver::SeeScene(const Project::IngameScene& scene, ScreenObservation& out) const {
  const Project::IngameView* view = scene.GetIngameView();
  if (!view) return;
  switch (scene.GetState()) {
    case State::StagePresentResult: {
      const Project::PresentResultView* present = view->GetPresentResultView();
      if (!Showing(present)) return;
      // The coin choice comes before the reward; once the coin view no longer waits for a click,
      // control falls through to the reward view even if the coin view still shows.
      if (const Project::PresentResultCoinView* coin = present->GetCoinView();
          Showing(coin) && coin->GetState() == Project::PresentResultCoinView::State::WaitingClicked) {
        out.kind = ScreenKind::CoinChoice;
        out.take = ButtonOf(coin->BonusButton());
        out.decline = ButtonOf(coin->EnoughButton());
        return;
      }
      const Project::PresentResultRewardView* reward = present->GetRewardView();
      if (!Showing(reward)) return;
      using RewardState = Project::PresentResultRewardView::State;
      if (reward->GetState() == RewardState::WaitingClicked) {
        out.kind = ScreenKind::RewardChoice;
        out.take = ButtonOf(reward->ClaimButton());
        out.decline = ButtonOf(reward->LoseRewardButton());
      } else if (reward->GetState() == RewardState::Finished) {
        // After the choice is made, the background button is what carries the game on.
        out.kind = ScreenKind::TapToGoOn;
        out.tap = ButtonOf(reward->BgButton());
      }
      return;
    }
    case State::StageResult:
      if (const Project::ClearResultView* clear = view->GetClearResultView(); Showing(clear)) {
        out.kind = ScreenKind::TapToGoOn;
        out.tap = ButtonOf(clear->BgButton());
      }
      return;
    // A loss reports the same kind as a cleared stage, so the kind alone does not tell which it
    // was.
    case State::LoseResult:
      if (const Project::LoseResultView* lose = view->GetLoseResultView(); Showing(lose)) {
        out.kind = ScreenKind::TapToGoOn;
        out.tap = ButtonOf(lose->BgButton());
      }
      return;
    default: return;
  }
}

}  // namespace Autoplay
