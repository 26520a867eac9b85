#include "battle/PresentResultFlow.h"

#include <algorithm>
#include <memory>

#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "data/remote/FirebaseController.h"
#include "meta/IngameView.h"
#include "platform/core/Component.h"
#include "platform/device/Log.h"

namespace Project {

namespace {

int NextItemIdOf(const CommonData& data, ItemType type) {
  switch (type) {
    case ItemType::Hand: return data.GetNextHandIdBySequencial();
    case ItemType::Bracelet: return data.GetNextBraceletIdBySequencial();
    case ItemType::Arrow: return data.GetNextArrowIdBySequencial();
    case ItemType::Unused: break;
  }
  return 0;
}

void Run(const PresentResultFlow::Continuation& f) {
  if (f) f();
}

// A flow made without an owner (a test's) has nothing that can go; one with an owner stops
// listening once it has.
bool Gone(const Platform::Ref<Platform::Component>& owner) {
  return !(owner == Platform::Ref<Platform::Component>()) && !owner.Get();
}

}  // namespace

IngameView* PresentResultFlow::View() const { return _host.view ? _host.view() : nullptr; }

int PresentResultFlow::CalcStageTotalCoin(const CommonData& commonData) {
  const StageDataLoader& stages = commonData.StageDataLoader;
  // Stages past the table replay a layout, and earn what that layout's stage earns.
  const bool inTable = stages.Get(commonData.StageId, 1, commonData.StageId) != nullptr;
  return stages.GetStageTotalCoin(inTable ? commonData.StageId : commonData.RandomStageMeshId);
}

void PresentResultFlow::Open(bool skipCoin, int sectionCoin, Continuation onFinished) {
  Run(_host.enterResultState);
  const int session = _context.session + 1;
  _context = Context{};
  _context.session = session;
  _context.skipCoin = skipCoin;
  _context.onFinishedCallback = std::move(onFinished);
  CommonData* data = PlayData();
  IngameView* view = View();
  if (!data || !view) {
    Platform::Log::Warningf("Present result: no {}; the result is skipped", data ? "in-game view" : "play data");
    _context.isOpen = true;
    Close(WITHOUT_PRESENT_BOX);
    return;
  }

  int nextLevel = data->PresentBoxLevel + 1;
  int prevPoint = data->PresentBoxPoint;
  const int prevCoin = data->CoinNumber;
  // A level whose kind has nothing left to give is passed over, and its points start again.
  while (const PresentBoxData* row = data->PresentBoxDataLoader.Get(nextLevel)) {
    const auto type = static_cast<ItemType>(row->type);
    const int id = NextItemIdOf(*data, type);
    if (id != 0) {
      _context.presentBoxData = *row;
      _context.nextItemType = type;
      _context.nextItemId = id;
      break;
    }
    data->PresentBoxLevel += 1;
    data->PresentBoxPoint = 0;
    prevPoint = 0;
    nextLevel = data->PresentBoxLevel + 1;
  }
  _context.nextPresentBoxLevel = nextLevel;
  _context.stagePresentBoxPoint = IngameRule::STAGE_PRESENT_BOX_POINT;
  _context.stageCoin = CalcStageTotalCoin(*data);
  _context.sectionCoin = std::max(0, sectionCoin);
  _context.addCoin = _context.sectionCoin;
  _context.isOpen = true;

  const PresentBoxData* box = _context.presentBoxData ? &*_context.presentBoxData : nullptr;
  view->ShowPresentResult(box, _context.nextItemId, prevPoint, _context.stagePresentBoxPoint, skipCoin, prevCoin,
                          _context.sectionCoin, _context.stageCoin,
                          [this, owner = _host.owner, session](PresentResultEvent e, int parameter) {
                            if (!Gone(owner)) OnEvent(session, e, parameter);
                          });
}

void PresentResultFlow::OnEvent(int session, PresentResultEvent presentResultEvent, int parameter) {
  // A view left over from an earlier result, or one that speaks after the scene moved on.
  if (session != _context.session || !_context.isOpen || !IsInResultState()) return;
  IngameView* view = View();
  switch (presentResultEvent) {
    case PresentResultEvent::ClickEnoughCoin:
      if (view) view->PlayPresentResultCoinEffect();
      break;
    case PresentResultEvent::ClickBonusCoin:
      if (_context.isAdPlaying) break;
      OpenRewardedAd(FirebaseController::REWARD_TYPE_COIN, [this, coef = parameter] {
        _context.addCoin = IngameRule::CalcResultBonusCoinDiff(_context.sectionCoin, _context.stageCoin, coef);
        if (IngameView* v = View()) v->PlayPresentResultCoinEffect();
      });
      break;
    case PresentResultEvent::CloseCoin:
      if (_context.presentBoxData && view)
        view->ShowPresentResultReward();
      else
        Close(WITHOUT_PRESENT_BOX);
      break;
    case PresentResultEvent::ClickClaimReward:
      if (_context.isAdPlaying) break;
      OpenRewardedAd(FirebaseController::REWARD_TYPE_SKIN, [this] {
        _context.isPresentBoxOpened = true;
        if (IngameView* v = View()) v->OpenPresentResultReward();
      });
      break;
    case PresentResultEvent::ClickLoseReward:
      if (_context.isAdPlaying) break;
      if (CommonData* data = PlayData()) data->LoseReward(_context.nextItemType, _context.nextItemId);
      Close(WITH_PRESENT_BOX);
      break;
    case PresentResultEvent::CloseReward: Close(WITH_PRESENT_BOX); break;
  }
}

bool PresentResultFlow::IsCurrentAd(int session, int adRequest) const {
  return session == _context.session && adRequest == _context.adRequest && _context.isOpen && _context.isAdPlaying &&
         IsInResultState();
}

void PresentResultFlow::OpenRewardedAd(int rewardType, Continuation onRewarded) {
  _context.isAdPlaying = true;
  const int session = _context.session;
  const int adRequest = ++_context.adRequest;
  // Each continuation counts once, for this request only: a second call, a late one after the
  // result closed, or one after the scene is gone does nothing.
  auto rewarded = [this, owner = _host.owner, session, adRequest, onRewarded = std::move(onRewarded)] {
    if (Gone(owner) || !IsCurrentAd(session, adRequest)) return;
    _context.isAdPlaying = false;
    onRewarded();
  };
  auto cancelled = [this, owner = _host.owner, session, adRequest] {
    if (Gone(owner) || !IsCurrentAd(session, adRequest)) return;
    _context.isAdPlaying = false;
    // The video did not pay: the view that asked offers its choice again, rather than sitting on a
    // screen where nothing responds.
    if (IngameView* view = View()) view->ResumePresentResultChoice();
  };
  if (_host.openRewardedAd)
    _host.openRewardedAd(rewardType, std::move(rewarded), std::move(cancelled));
  else
    cancelled();
}

void PresentResultFlow::Close(bool withPresentBox) {
  if (!_context.isOpen) return;
  _context.isOpen = false;
  _context.isAdPlaying = false;
  const PresentBoxData* box = withPresentBox && _context.presentBoxData ? &*_context.presentBoxData : nullptr;
  OnClose(_context.addCoin, _context.stagePresentBoxPoint, _context.isPresentBoxOpened, box,
          _context.nextPresentBoxLevel, _context.nextItemType, _context.nextItemId,
          std::move(_context.onFinishedCallback));
}

void PresentResultFlow::OnClose(int addCoin, int stagePresentBoxPoint, bool isPresentBoxOpened,
                                const PresentBoxData* presentBoxData, int nextLevel, ItemType nextItemType,
                                int nextItemId, Continuation onFinishedCallback) {
  if (CommonData* data = PlayData()) {
    if (presentBoxData) {
      data->PresentBoxPoint += stagePresentBoxPoint;
      // A full box closes whether or not its item was claimed: given up or timed out, it is gone.
      if (data->PresentBoxPoint >= presentBoxData->point) {
        data->PresentBoxLevel = nextLevel;
        data->PresentBoxPoint = 0;
        if (isPresentBoxOpened) AddItem(*data, nextItemType, nextItemId);
      }
    }
    // After a section the section change credits its coins; only a stage's end credits them here.
    if (!_context.skipCoin) data->CoinNumber = IngameRule::AddCoinsCapped(data->CoinNumber, addCoin);
  }
  Run(_host.enterInterstitialState);
  const int session = _context.session;
  auto called = std::make_shared<bool>(false);
  auto onInterstitialOver = [this, owner = _host.owner, session, called, onFinished = std::move(onFinishedCallback)] {
    if (*called || Gone(owner) || !_host.isInInterstitialState || !_host.isInInterstitialState() ||
        _context.session != session)
      return;
    *called = true;
    Run(onFinished);
  };
  if (_host.openInterstitial)
    _host.openInterstitial(std::move(onInterstitialOver));
  else
    onInterstitialOver();
}

void PresentResultFlow::AddItem(CommonData& commonData, ItemType nextItemType, int nextItemId) {
  std::vector<int>* owned = commonData.OwnedItemIds(nextItemType);
  int* selected = commonData.SelectedItemId(nextItemType);
  if (!owned || !selected) return;
  if (std::find(owned->begin(), owned->end(), nextItemId) != owned->end()) return;
  owned->push_back(nextItemId);
  *selected = nextItemId;
}

}  // namespace Project
