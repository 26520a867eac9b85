// The present result after a won section: the present box and, after a stage, the coin roulette.
// The views raise their events here; this side decides what is paid and books it.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "data/remote/FirebaseController.h"
#include "frame/SceneManager.h"
#include "platform/device/Log.h"

namespace Project {

namespace {
// Null while there is no scene manager or it holds no play data, so every caller tests the result
// before using it.
CommonData* PlayData() {
  SceneManager* manager = SceneManager::Instance();
  return manager ? manager->CommonData.get() : nullptr;
}

// Returns 0 when the kind has nothing left to give. An Unused or unknown type also ends at 0, so
// ChangeStateToPresentResult passes over a box row of such a type instead of offering it.
int NextItemIdOf(const CommonData& data, ItemType type) {
  switch (type) {
    case ItemType::Hand: return data.GetNextHandIdBySequencial();
    case ItemType::Bracelet: return data.GetNextBraceletIdBySequencial();
    case ItemType::Arrow: return data.GetNextArrowIdBySequencial();
    case ItemType::Unused: break;
  }
  return 0;
}
}  // namespace

// The probe passes StageId as its own fallback, where ChangeSection passes RandomStageMeshId, so a
// replayed layout cannot make a missing stage look present. With a table of 10 stages, stage 12
// earns the total of the stage in RandomStageMeshId.
int IngameScene::CalcStageTotalCoin(const CommonData& commonData) const {
  const StageDataLoader& stages = commonData.StageDataLoader;
  // Stages past the table replay a layout, and earn what that layout's stage earns.
  const bool inTable = stages.Get(commonData.StageId, 1, commonData.StageId) != nullptr;
  return stages.GetStageTotalCoin(inTable ? commonData.StageId : commonData.RandomStageMeshId);
}

// Starts a new result and hands it to the view. Nothing is paid here: the gains are booked when
// the result closes, and onFinished runs after the interstitial that follows.
void IngameScene::ChangeStateToPresentResult(bool skipCoin, std::function<void()> onFinished) {
  SetState(State::StagePresentResult);
  // The number is read before the context is reset and put back one higher, so callbacks still
  // held from the previous result no longer match.
  const int session = _presentResult.session + 1;
  _presentResult = PresentResultContext{};
  _presentResult.session = session;
  _presentResult.skipCoin = skipCoin;
  _presentResult.onFinishedCallback = std::move(onFinished);
  CommonData* data = PlayData();
  IngameView* view = _ingameView.Get();
  if (!data || !view) {
    Platform::Log::Warningf("Present result: no {}; the result is skipped", data ? "in-game view" : "play data");
    // ClosePresentResult ignores a result that is not open. Opening it first lets the flow still
    // reach the interstitial and onFinished, so the game moves on without a view.
    _presentResult.isOpen = true;
    ClosePresentResult(false);
    return;
  }

  // PresentBoxLevel is the last level finished; the box being filled is the one above it. At level
  // 2 with 40 points, if row 3 has nothing to give, the level becomes 3, the points 0, and row 4
  // is tried. When the table runs out, presentBoxData stays empty and no box is offered.
  int nextLevel = data->PresentBoxLevel + 1;
  int prevPoint = data->PresentBoxPoint;
  const int prevCoin = data->CoinNumber;
  // A level whose kind has nothing left to give is passed over, and its points start again.
  while (const PresentBoxData* row = data->PresentBoxDataLoader.Get(nextLevel)) {
    const auto type = static_cast<ItemType>(row->type);
    const int id = NextItemIdOf(*data, type);
    if (id != 0) {
      _presentResult.presentBoxData = *row;
      _presentResult.nextItemType = type;
      _presentResult.nextItemId = id;
      break;
    }
    data->PresentBoxLevel += 1;
    data->PresentBoxPoint = 0;
    prevPoint = 0;
    nextLevel = data->PresentBoxLevel + 1;
  }
  _presentResult.nextPresentBoxLevel = nextLevel;
  _presentResult.stagePresentBoxPoint = IngameRule::STAGE_PRESENT_BOX_POINT;
  _presentResult.stageCoin = CalcStageTotalCoin(*data);
  // A missing stage row or a negative coin value counts as 0, so the payout never starts below
  // zero.
  _presentResult.sectionCoin = _currentStageData ? std::max(0, _currentStageData->coin) : 0;
  _presentResult.addCoin = _presentResult.sectionCoin;
  _presentResult.isOpen = true;

  const PresentBoxData* box = _presentResult.presentBoxData ? &*_presentResult.presentBoxData : nullptr;
  // The view gets the points and coins from before the gain together with the gain itself. Its
  // callback carries the session and a Ref, so an event from an old view or for a destroyed scene
  // is dropped.
  view->ShowPresentResult(box, _presentResult.nextItemId, prevPoint, _presentResult.stagePresentBoxPoint, skipCoin,
                          prevCoin, _presentResult.sectionCoin, _presentResult.stageCoin,
                          [self = Platform::Ref<IngameScene>(this), session](PresentResultEvent e, int parameter) {
                            if (IngameScene* scene = self.Get()) scene->OnPresentResultEvent(session, e, parameter);
                          });
}

void IngameScene::OnPresentResultEvent(int session, PresentResultEvent presentResultEvent, int parameter) {
  // A view left over from an earlier result, or one that speaks after the scene moved on.
  if (session != _presentResult.session || !_presentResult.isOpen || _state != State::StagePresentResult) return;
  IngameView* view = _ingameView.Get();
  switch (presentResultEvent) {
    case PresentResultEvent::ClickEnoughCoin:
      if (view) view->PlayPresentResultCoinEffect();
      break;
    case PresentResultEvent::ClickBonusCoin:
      if (_presentResult.isAdPlaying) break;
      // The captured this is used only after the wrapper in OpenPresentResultRewardedAd has found
      // the scene alive. The result replaces addCoin rather than adding to it, and is credited at
      // close.
      OpenPresentResultRewardedAd(FirebaseController::REWARD_TYPE_COIN, [this, coef = parameter] {
        _presentResult.addCoin =
            IngameRule::CalcResultBonusCoinDiff(_presentResult.sectionCoin, _presentResult.stageCoin, coef);
        if (IngameView* v = _ingameView.Get()) v->PlayPresentResultCoinEffect();
      });
      break;
    // With a box on offer the coin part leads on to the reward choice; without one the result ends
    // here and no box points are booked.
    case PresentResultEvent::CloseCoin:
      if (_presentResult.presentBoxData && view)
        view->ShowPresentResultReward();
      else
        ClosePresentResult(false);
      break;
    case PresentResultEvent::ClickClaimReward:
      if (_presentResult.isAdPlaying) break;
      OpenPresentResultRewardedAd(FirebaseController::REWARD_TYPE_SKIN, [this] {
        // Only marks the box as opened. The item itself is handed over at close, and only if the
        // box is full by then.
        _presentResult.isPresentBoxOpened = true;
        if (IngameView* v = _ingameView.Get()) v->OpenPresentResultReward();
      });
      break;
    case PresentResultEvent::ClickLoseReward:
      if (_presentResult.isAdPlaying) break;
      // Giving the item up still closes with the box, so the stage's points count and a full box
      // moves on to the next level.
      if (CommonData* data = PlayData()) data->LoseReward(_presentResult.nextItemType, _presentResult.nextItemId);
      ClosePresentResult(true);
      break;
    case PresentResultEvent::CloseReward: ClosePresentResult(true); break;
  }
}

// The session tells results apart and adRequest tells videos within one result apart. isAdPlaying
// lets only the first answer through, whether rewarded or cancelled.
bool IngameScene::IsCurrentPresentResultAd(int session, int adRequest) const {
  return session == _presentResult.session && adRequest == _presentResult.adRequest && _presentResult.isOpen &&
         _presentResult.isAdPlaying && _state == State::StagePresentResult;
}

void IngameScene::OpenPresentResultRewardedAd(int rewardType, std::function<void()> onRewarded) {
  _presentResult.isAdPlaying = true;
  const int session = _presentResult.session;
  // The flag and the request number are set before the opener is called, so an answer given during
  // that call is already recognised.
  const int adRequest = ++_presentResult.adRequest;
  const Platform::Ref<IngameScene> self(this);
  // Each continuation counts once, for this request only: a second call, a late one after the
  // result closed, or one after the scene is gone does nothing.
  auto rewarded = [self, session, adRequest, onRewarded = std::move(onRewarded)] {
    IngameScene* scene = self.Get();
    if (!scene || !scene->IsCurrentPresentResultAd(session, adRequest)) return;
    // Cleared before onRewarded runs, so a repeated answer is refused even if it arrives from
    // inside that call.
    scene->_presentResult.isAdPlaying = false;
    onRewarded();
  };
  auto cancelled = [self, session, adRequest] {
    IngameScene* scene = self.Get();
    if (!scene || !scene->IsCurrentPresentResultAd(session, adRequest)) return;
    scene->_presentResult.isAdPlaying = false;
    // The video did not pay: the view that asked offers its choice again, rather than sitting on a
    // screen where nothing responds.
    if (IngameView* view = scene->_ingameView.Get()) view->ResumePresentResultChoice();
  };
  if (_presentResultRewardedAdOpener)
    _presentResultRewardedAdOpener(rewardType, std::move(rewarded), std::move(cancelled));
  else
    OpenRewardedAd(rewardType, std::move(rewarded), std::move(cancelled));
}

void IngameScene::ClosePresentResult(bool withPresentBox) {
  if (!_presentResult.isOpen) return;
  // Marked closed before anything is booked, so a second close cannot pay twice. Clearing
  // isAdPlaying also turns away a video still running.
  _presentResult.isOpen = false;
  _presentResult.isAdPlaying = false;
  const PresentBoxData* box =
      withPresentBox && _presentResult.presentBoxData ? &*_presentResult.presentBoxData : nullptr;
  OnClosePresentResult(_presentResult.addCoin, _presentResult.stagePresentBoxPoint, _presentResult.isPresentBoxOpened,
                       box, _presentResult.nextPresentBoxLevel, _presentResult.nextItemType, _presentResult.nextItemId,
                       std::move(_presentResult.onFinishedCallback));
}

// Books the box first, then the coins, then opens the interstitial. It changes the play data in
// memory only; both callers' callbacks save it later, through ToNextStage or ChangeSection.
void IngameScene::OnClosePresentResult(int addCoin, int stagePresentBoxPoint, bool isPresentBoxOpened,
                                       const PresentBoxData* presentBoxData, int nextLevel, ItemType nextItemType,
                                       int nextItemId, std::function<void()> onFinishedCallback) {
  if (CommonData* data = PlayData()) {
    if (presentBoxData) {
      // Points beyond a full box are not carried over: with 90 points, a gain of 20 and a box of
      // 100, the next box starts at 0.
      data->PresentBoxPoint += stagePresentBoxPoint;
      // A full box closes whether or not its item was claimed: given up or timed out, it is gone.
      if (data->PresentBoxPoint >= presentBoxData->point) {
        data->PresentBoxLevel = nextLevel;
        data->PresentBoxPoint = 0;
        if (isPresentBoxOpened) AddPresentResultItem(*data, nextItemType, nextItemId);
      }
    }
    // After a section the section change credits its coins; only a stage's end credits them here.
    if (!_presentResult.skipCoin) data->CoinNumber = IngameRule::AddCoinsCapped(data->CoinNumber, addCoin);
  }
  // Set before the interstitial opens, because its callback goes on only in this state.
  SetState(State::StageInterstitial);
  const int session = _presentResult.session;
  // Shared by all copies of the callback, so the continuation runs once however often or through
  // whichever copy it is called.
  auto called = std::make_shared<bool>(false);
  OpenInterstitial(InterstitialType::NextSection, [self = Platform::Ref<IngameScene>(this), session, called,
                                                   onFinished = std::move(onFinishedCallback)] {
    IngameScene* scene = self.Get();
    if (*called || !scene || scene->_state != State::StageInterstitial || scene->_presentResult.session != session)
      return;
    *called = true;
    if (onFinished) onFinished();
  });
}

void IngameScene::AddPresentResultItem(ItemType nextItemType, int nextItemId) {
  if (CommonData* data = PlayData()) AddPresentResultItem(*data, nextItemType, nextItemId);
}

// A new item is added and selected at once; CoSectionResult compares the selection with the
// earlier one to change the hands or arrow on screen.
void IngameScene::AddPresentResultItem(CommonData& commonData, ItemType nextItemType, int nextItemId) {
  std::vector<int>* owned = nullptr;
  int* selected = nullptr;
  switch (nextItemType) {
    case ItemType::Hand:
      owned = &commonData.HandIds;
      selected = &commonData.SelectedHandId;
      break;
    case ItemType::Bracelet:
      owned = &commonData.BraceletIds;
      selected = &commonData.SelectedBraceletId;
      break;
    case ItemType::Arrow:
      owned = &commonData.ArrowIds;
      selected = &commonData.SelectedArrowId;
      break;
    case ItemType::Unused: return;
  }
  // An item already owned is neither added again nor selected, so the player's current choice
  // stays.
  if (std::find(owned->begin(), owned->end(), nextItemId) != owned->end()) return;
  owned->push_back(nextItemId);
  *selected = nextItemId;
}

}  // namespace Project
