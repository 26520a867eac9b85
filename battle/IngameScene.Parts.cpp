// The parts the scene owns, wired to it: the ad policy, the present result, the section travel and
// the results' bookkeeping. The scene's entry points of the ads and the present result hand their
// work to the parts here.
#include <utility>

#include "battle/IngameScene.h"
#include "data/CommonData.h"
#include "frame/SceneManager.h"
#include "platform/core/Node.h"

namespace Project {

namespace {

// Looks the manager up at each call instead of keeping a pointer, so a caller gets the data that
// exists at that moment. The result is null while there is no scene manager or the manager holds
// no data.
CommonData* PlayData() {
  SceneManager* manager = SceneManager::Instance();
  return manager ? manager->CommonData.get() : nullptr;
}

}  // namespace

// The parts reach the scene through closures over the raw this pointer, which stay valid only
// while this object lives at the same address. Nothing is read from the scene during the wiring:
// each closure fetches its view, player, stage or state when it is called, so it follows later
// changes and may return null.
IngameScene::IngameScene() : _ads([] { return PlayData(); }, this), _results([] { return PlayData(); }) {
  PresentResultFlow::Host present;
  present.owner = this;
  present.view = [this] { return _ingameView.Get(); };
  present.playData = [] { return PlayData(); };
  present.enterResultState = [this] { SetState(State::StagePresentResult); };
  present.enterInterstitialState = [this] { SetState(State::StageInterstitial); };
  present.isInResultState = [this] { return _state == State::StagePresentResult; };
  present.isInInterstitialState = [this] { return _state == State::StageInterstitial; };
  // Goes through the scene's own method, which adds the boss flag of the current section to the
  // request; the type is fixed to NextSection here.
  present.openInterstitial = [this](std::function<void()> onFinished) {
    OpenInterstitial(InterstitialType::NextSection, std::move(onFinished));
  };
  present.openRewardedAd = [this](int rewardType, std::function<void()> onRewarded, std::function<void()> onCancelled) {
    OpenRewardedAd(rewardType, std::move(onRewarded), std::move(onCancelled));
  };
  // The host is moved in, so every closure has to be set before this line.
  _presentResult.SetHost(std::move(present));

  SectionTravel::Host travel;
  travel.player = [this] { return _player.Get(); };
  travel.cameraRig = [this] { return CameraRig(); };
  travel.cameraFader = [this] { return _cameraFader.Get(); };
  travel.stage = [this] { return BattleStage(); };
  travel.deltaTime = [this] { return LocalDeltaTime(); };
  travel.changeToBossCamera = [this](float duration) { ChangeToBossCameraForRapidFire(duration); };
  // The boss flag is read on arrival, not at wiring time, so the intro matches the section that is
  // current when the travel ends.
  travel.onArrived = [this] {
    if (_currentSectionContainsBoss)
      ChangePhaseToBossIntro();
    else
      ChangePhaseToEnemyIntro(READ_BATTLE_VERSION);
  };
  _travel.SetHost(std::move(travel));
}

// --- ads ---

bool IngameScene::IsInterstitialAllowed(InterstitialType interstitialType) const {
  return _ads.IsInterstitialAllowed(interstitialType, _currentSectionContainsBoss);
}

void IngameScene::OpenInterstitial(InterstitialType interstitialType, std::function<void()> onFinishedCallback) {
  _ads.OpenInterstitial(interstitialType, _currentSectionContainsBoss, std::move(onFinishedCallback));
}

void IngameScene::OpenRewardedAd(int rewardType, std::function<void()> onFinishedCallback,
                                 std::function<void()> onCancelledCallback) {
  _ads.OpenRewardedAd(rewardType, std::move(onFinishedCallback), std::move(onCancelledCallback));
}

void IngameScene::ShowBannerAd() { AdPolicy::ShowBanner(); }
void IngameScene::HideBannerAd() { AdPolicy::HideBanner(); }

// --- analytics ---

void IngameScene::OnFirebaseStageStart() {
  // Each report builds a temporary flow, so nothing stored in that object carries over from the
  // stage start to the stage clear.
  ResultsFlow([] { return PlayData(); }).OnFirebaseStageStart();
}
void IngameScene::OnFirebaseStageClear(bool isWin) {
  ResultsFlow([] { return PlayData(); }).OnFirebaseStageClear(isWin);
}
void IngameScene::OnFirebaseInterstitialAd() { AdPolicy::OnFirebaseInterstitialAd(PlayData()); }
void IngameScene::OnFirebaseRewardAd(int rewardType) { AdPolicy::OnFirebaseRewardAd(PlayData(), rewardType); }

// --- present result ---

void IngameScene::ChangeStateToPresentResult(bool skipCoin, std::function<void()> onFinished) {
  // Without stage data the result still opens, with a stage reward of 0 coins.
  _presentResult.Open(skipCoin, _currentStageData ? _currentStageData->coin : 0, std::move(onFinished));
}

void IngameScene::OnClosePresentResult(int addCoin, int stagePresentBoxPoint, bool isPresentBoxOpened,
                                       const PresentBoxData* presentBoxData, int nextLevel, ItemType nextItemType,
                                       int nextItemId, std::function<void()> onFinishedCallback) {
  // The box data is handed on as the same raw pointer, with no copy made and no ownership taken
  // here.
  _presentResult.OnClose(addCoin, stagePresentBoxPoint, isPresentBoxOpened, presentBoxData, nextLevel, nextItemType,
                         nextItemId, std::move(onFinishedCallback));
}

}  // namespace Project
