/*
 * Switches the in-game screen between its layouts and hands values and callbacks to the child
 * views named in its template. Initialize relies on the references set by ReadFields; it builds
 * the sprite cache and readies the markers and the boss gauge, after which the home, playing and
 * result layouts turn views on and off. A missing child does not stop the game: the result screens
 * that the stage flow waits for run their callback at once instead. Results also hide the markers,
 * and a condition given to the marker group keeps them down while a result is up.
 */
#include "meta/IngameView.h"

#include "data/CommonData.h"
#include "meta/BossHpGaugeView.h"
#include "meta/ClearResultView.h"
#include "meta/CoinEffectManager.h"
#include "meta/CoinView.h"
#include "meta/HomeView.h"
#include "meta/LoseResultView.h"
#include "meta/PlayerDamagedHpView.h"
#include "meta/PresentResultView.h"
#include "meta/SectionProgressView.h"
#include "meta/SettingView.h"
#include "meta/StageNumberView.h"
#include "meta/SystemErrorView.h"
#include "meta/TargetMarkerGroup.h"
#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "util/TimeCounter.h"
#include "vorn/util/ObjectExtensionMethods.h"

namespace Project {

namespace {
// Passes null through, so an unset reference reaches SetActiveSafe as a null node.
Platform::Node* NodeOf(const Platform::Component* c) { return c ? c->GetNode() : nullptr; }
}  // namespace

void IngameView::ReadFields(Platform::FieldReader& fields) {
  fields.ReadRef("_gameCamera", _gameCamera);
  fields.ReadRef("_canvas", _canvas);
  fields.Read("_ingameSpriteAtlas", _ingameSpriteAtlas);
  fields.ReadRef("_homeView", _homeView);
  fields.ReadRef("_settingEntranceButton", _settingEntranceButton);
  fields.ReadRef("_settingView", _settingView);
  fields.ReadRef("_shopEntranceButton", _shopEntranceButton);
  fields.ReadRef("_shopEntranceBadge", _shopEntranceBadge);
  fields.ReadRef("_shopView", _shopView);
  fields.ReadRef("_shopItemModelView", _shopItemModelView);
  // The clear, present, lose and system error slots and the clear effect refer to nodes, not to
  // components. The views of the four slots are looked up on their nodes when they are needed.
  fields.ReadRef("_clearResultView", _clearResultView);
  fields.ReadRef("_clearResultEffect", _clearResultEffect);
  fields.ReadRef("_presentResultView", _presentResultView);
  fields.ReadRef("_loseResultView", _loseResultView);
  fields.ReadRef("_stageNumberView", _stageNumberView);
  fields.ReadRef("_coinView", _coinView);
  fields.ReadRef("_coinEffectManager", _coinEffectManager);
  fields.ReadRef("_sectionProgressView", _sectionProgressView);
  fields.ReadRef("_targetMarkerGroup", _targetMarkerGroup);
  fields.ReadRef("_timeCounter", _timeCounter);
  fields.ReadRef("_catchTheArrowText", _catchTheArrowText);
  fields.ReadRef("_catchHandImage", _catchHandImage);
  fields.ReadRef("_damageEffectImageAnimation", _damageEffectImageAnimation);
  fields.ReadRef("_playerDamagedHpView", _playerDamagedHpView);
  fields.ReadRef("_bossBattleImage", _bossBattleImage);
  fields.ReadRef("_bossHpView", _bossHpView);
  fields.ReadRef("_systemErrorView", _systemErrorView);
}

void IngameView::ReplaceListener(Platform::UI::Button* button, std::function<void()> listener) {
  if (!button) return;
  // Clearing first keeps one listener on the button however often a layout is set, so one tap
  // cannot run an old callback beside the new one. An empty listener leaves the button with none,
  // which is how the playing layout disarms the entrances.
  button->RemoveAllListeners();
  if (listener) button->AddListener(std::move(listener));
}

void IngameView::SetTargetMarkersShown(bool shown) { Vorn::SetActiveSafe(NodeOf(_targetMarkerGroup.Get()), shown); }

// --- set-up and layouts ---

void IngameView::Initialize(int stageId, int sectionId, int sectionNumber, bool existsBoss,
                            const CommonData& commonData) {
  // An atlas name left empty in the template means the default UI atlas.
  const std::string_view atlas = _ingameSpriteAtlas.empty() ? Platform::UI::DEFAULT_UI_ATLAS : _ingameSpriteAtlas;
  // A second Initialize destroys the previous cache. ShowPresentResult hands out a raw pointer to
  // it, which must not be used beyond that point.
  _ingameSpriteCache = std::make_unique<Vorn::SpriteCache>(Platform::UI::SpriteAtlas::Load(atlas));
  // A view built on its own (tests, the showroom) has no scene to name the camera: the main one it is.
  if (!_gameCamera.Get()) _gameCamera = Platform::Camera::Main();
  if (TargetMarkerGroup* markers = _targetMarkerGroup.Get()) {
    markers->Initialize(_gameCamera.Get(), _canvas.Get());
    // The condition holds a Ref rather than this, because the marker group keeps it and may ask
    // after the view is gone; a lost view then counts as no result shown.
    markers->KeepHiddenWhile([view = Platform::Ref<IngameView>(this)] { return view.Get() && view->IsResultShown(); });
    markers->HideCatchMarkers();
    markers->HideCounterMarkers();
  } else {
    Platform::Log::Warningf("IngameView on '{}': no marker group (_targetMarkerGroup); nothing can be caught",
                            GetNode()->Name());
  }
  // The group starts hidden; SetPlayingLayout turns it on when the run begins.
  SetTargetMarkersShown(false);
  HideGuideHand();
  if (StageNumberView* stage = _stageNumberView.Get()) {
    Vorn::SetActiveSafe(stage->GetNode(), true);
    stage->Initialize(stageId);
  }
  if (SectionProgressView* progress = _sectionProgressView.Get()) {
    Vorn::SetActiveSafe(progress->GetNode(), true);
    progress->Initialize(sectionId, sectionNumber, existsBoss, commonData);
  }
  // Comes after the camera fallback above, so the gauge also gets the main camera when the
  // template names none.
  if (BossHpGaugeView* boss = _bossHpView.Get()) boss->Initialize(_gameCamera.Get(), _canvas.Get());
}

void IngameView::SetHomeLayout(const CommonData& commonData, std::function<void()> onClickNext,
                               std::function<void()> onClickSetting, std::function<void()> onClickShop) {
  if (HomeView* home = _homeView.Get()) {
    Vorn::SetActiveSafe(home->GetNode(), true);
    home->Initialize(std::move(onClickNext));
  }
  Vorn::SetActiveSafe(NodeOf(_settingEntranceButton.Get()), true);
  ReplaceListener(_settingEntranceButton.Get(), std::move(onClickSetting));
  Vorn::SetActiveSafe(NodeOf(_shopEntranceButton.Get()), true);
  ReplaceListener(_shopEntranceButton.Get(), std::move(onClickShop));
  UpdateShopEntranceBadge(commonData);
  Vorn::SetActiveSafe(NodeOf(_sectionProgressView.Get()), true);
  SetTargetMarkersShown(false);
}

void IngameView::ShowHomeErrorLine(const std::string& text) {
  if (HomeView* home = _homeView.Get()) home->ShowErrorLine(text);
}

void IngameView::SetPlayingLayout(int nextSectionId) {
  Vorn::SetActiveSafe(NodeOf(_homeView.Get()), false);
  Vorn::SetActiveSafe(NodeOf(_settingEntranceButton.Get()), false);
  // The entrances lose their listeners as well as their visibility, so no home callback can fire
  // during play. SetHomeLayout must supply new ones when the home screen returns.
  ReplaceListener(_settingEntranceButton.Get(), nullptr);
  Vorn::SetActiveSafe(NodeOf(_shopEntranceButton.Get()), false);
  ReplaceListener(_shopEntranceButton.Get(), nullptr);
  SetTargetMarkersShown(true);
  // While this node is active IsResultShown is true, and the marker group turned on just above
  // would keep its markers hidden.
  Vorn::SetActiveSafe(_clearResultView.Get(), false);
  if (SectionProgressView* progress = _sectionProgressView.Get()) {
    Vorn::SetActiveSafe(progress->GetNode(), true);
    progress->RefreshProgress(nextSectionId);
  }
}

void IngameView::HideSectionProgress() { Vorn::SetActiveSafe(NodeOf(_sectionProgressView.Get()), false); }
void IngameView::ShowBossBattleImage() { Vorn::SetActiveSafe(NodeOf(_bossBattleImage.Get()), true); }
void IngameView::HideBossBattleImage() { Vorn::SetActiveSafe(NodeOf(_bossBattleImage.Get()), false); }

void IngameView::ShowClearResultEffect() {
  // Off first, so a second clear plays the particles again from their start.
  Vorn::SetActiveSafe(_clearResultEffect.Get(), false);
  Vorn::SetActiveSafe(_clearResultEffect.Get(), true);
}

// SetPlayingLayout takes the clear screen down but does not touch this effect node, so the effect
// has to be ended through this call.
void IngameView::HideClearResultEffect() { Vorn::SetActiveSafe(_clearResultEffect.Get(), false); }

// --- coins ---

void IngameView::SetCoinNumber(int coinNumber) {
  if (CoinView* coin = _coinView.Get()) coin->SetCoinNumber(coinNumber);
}

void IngameView::PlayCoinEffect(int startCoinNumber, int endCoinNumber) {
  CoinEffectManager* manager = _coinEffectManager.Get();
  if (!manager) {
    // With no manager to count the number up, the final value is shown straight away.
    SetCoinNumber(endCoinNumber);
    return;
  }
  // The manager counts by calling back into SetCoinNumber. The lambda captures this, so the view
  // has to outlive a running effect.
  manager->PlayCoinEffect(startCoinNumber, endCoinNumber, glm::vec2(0.0f), [this](int shown) { SetCoinNumber(shown); });
}

void IngameView::SkipCoinEffect(int endCoinNumber) {
  if (CoinEffectManager* manager = _coinEffectManager.Get()) manager->SkipCoinEffect();
  // Set last, because the effect writes to the same counter through its callback; the final value
  // has to be the one that stays.
  SetCoinNumber(endCoinNumber);
}

// --- settings ---

void IngameView::OpenSetting(CommonData* commonData, std::function<void()> onCloseCallback) {
  SettingView* setting = _settingView.Get();
  if (!setting) return;
  Vorn::SetActiveSafe(setting->GetNode(), true);
  setting->Initialize(commonData, std::move(onCloseCallback));
}

void IngameView::CloseSetting() { Vorn::SetActiveSafe(NodeOf(_settingView.Get()), false); }

// --- hints and feedback ---

void IngameView::ShowTelop(const std::string& text) {
  Platform::UI::Text* telop = _catchTheArrowText.Get();
  if (!telop) return;
  telop->SetText(text);
  Vorn::SetActiveSafe(telop->GetNode(), true);
}

void IngameView::HideTelop() { Vorn::SetActiveSafe(NodeOf(_catchTheArrowText.Get()), false); }

// Converts a screen point into the local space of the hand's parent, since that is what the node's
// local position is measured in. When the parent is not a rect on a canvas, the view's own canvas
// does the conversion. If neither can, the hand is shown where it last stood.
void IngameView::ShowGuideHand(glm::vec2 touchPosition) {
  Platform::UI::Image* hand = _catchHandImage.Get();
  if (!hand) return;
  Platform::Node* node = hand->GetNode();
  Vorn::SetActiveSafe(node, true);
  glm::vec2 local(0.0f);
  Platform::Node* parent = node->Parent();
  auto* parentRect = parent ? parent->GetComponent<Platform::UI::RectTransform>() : nullptr;
  if (parentRect && parentRect->GetCanvas()) {
    if (!parentRect->ScreenPointToLocalPoint(touchPosition, local)) return;
  } else if (Platform::UI::Canvas* canvas = _canvas.Get()) {
    local = canvas->ScreenToCanvasPoint(touchPosition);
  } else {
    return;
  }
  node->SetLocalPosition(glm::vec3(local, 0.0f));
}

void IngameView::HideGuideHand() { Vorn::SetActiveSafe(NodeOf(_catchHandImage.Get()), false); }

void IngameView::SetTimeCounter(int counter) {
  if (TimeCounter* c = _timeCounter.Get()) c->SetValue(counter);
}

void IngameView::PlayDamageEffect(bool showHpView, int nextValue, int maxValue) {
  // A new hit replaces the flash in progress. Left running, the older routine would finish its
  // wait first and switch the new flash off too early.
  StopRoutine(_coPlayDamageEffect);
  // Off first, so the flash's clip starts again from its first key when it comes back on.
  Vorn::SetActiveSafe(NodeOf(_damageEffectImageAnimation.Get()), false);
  _coPlayDamageEffect = StartRoutine(CoPlayDamageEffect(showHpView, nextValue, maxValue));
}

Platform::Routine IngameView::CoPlayDamageEffect(bool showHpView, int nextValue, int maxValue) {
  Vorn::SetActiveSafe(NodeOf(_damageEffectImageAnimation.Get()), true);
  // With showHpView false, an HP view still up from an interrupted hit is left alone here; it goes
  // at the end of this flash, because the last line hides it in either case.
  if (showHpView) {
    if (PlayerDamagedHpView* hp = _playerDamagedHpView.Get()) {
      Vorn::SetActiveSafe(hp->GetNode(), true);
      hp->Play(nextValue, maxValue);
    }
  }
  co_await Platform::WaitSeconds(DAMAGE_EFFECT_SECONDS);
  Vorn::SetActiveSafe(NodeOf(_damageEffectImageAnimation.Get()), false);
  Vorn::SetActiveSafe(NodeOf(_playerDamagedHpView.Get()), false);
}

void IngameView::StopDamageEffect() {
  // A stopped routine never reaches the lines after its wait, so the flash and the HP view are
  // hidden here by hand.
  StopRoutine(_coPlayDamageEffect);
  _coPlayDamageEffect = {};
  Vorn::SetActiveSafe(NodeOf(_damageEffectImageAnimation.Get()), false);
  Vorn::SetActiveSafe(NodeOf(_playerDamagedHpView.Get()), false);
}

// --- catch and counter markers ---

TargetMarkerGroup& IngameView::Markers() const {
  if (TargetMarkerGroup* markers = _targetMarkerGroup.Get()) return *markers;
  // Callers get a reference and need no null check, so a view without markers gives them an empty
  // group that belongs to no node. It is made on first need and kept in the view, which keeps the
  // returned reference valid.
  if (!_noMarkers) _noMarkers = std::make_unique<TargetMarkerGroup>();
  return *_noMarkers;
}

bool IngameView::IsResultShown() const {
  // The marker group asks this through the condition set in Initialize. The system error screen is
  // not among the three, so it does not hold the markers back. A node under an inactive parent
  // counts as not shown.
  for (const Platform::Node* node : {_clearResultView.Get(), _presentResultView.Get(), _loseResultView.Get()})
    if (node && node->ActiveInHierarchy()) return true;
  return false;
}

void IngameView::HideMarkersUnderResult() {
  TargetMarkerGroup& markers = Markers();
  markers.HideCatchMarkers();
  markers.HideCounterMarkers();
  // The guide hand is an image of its own outside the marker group, so it needs its own call.
  HideGuideHand();
}

// --- end of catch and counter markers ---

// --- present result ---

PresentResultView* IngameView::GetPresentResultView() const {
  Platform::Node* node = _presentResultView.Get();
  // An empty slot and a node without the component both come back as null, and callers treat the
  // two alike.
  return node ? node->GetComponent<PresentResultView>() : nullptr;
}

void IngameView::ShowPresentResult(const PresentBoxData* presentBoxData, int nextHandId, int prevPoint, int addPoint,
                                   bool skipCoin, int prevCoin, int sectionCoin, int stageCoin,
                                   PresentResultEventCallback callback) {
  PresentResultView* present = GetPresentResultView();
  if (!present) {
    Platform::Log::Warningf(
        "IngameView on '{}': no present result view (_presentResultView); the result closes at once",
        GetNode()->PathName());
    // Reported as if the player had closed the reward, so a flow waiting for that event goes on
    // instead of waiting for a screen that never opens.
    if (callback) callback(PresentResultEvent::CloseReward, 0);
    return;
  }
  HideMarkersUnderResult();
  Vorn::SetActiveSafe(present->GetNode(), true);
  // Comes before the choice of step below, since both steps belong to the screen that receives its
  // data and callback here.
  present->Initialize(presentBoxData, nextHandId, prevPoint, addPoint, _ingameSpriteCache.get(), std::move(callback));
  // The three coin amounts matter only to the coin step; with skipCoin they are ignored and the
  // screen begins at the reward.
  if (skipCoin)
    present->ShowRewardView();
  else
    present->ShowCoinView(prevCoin, sectionCoin, stageCoin, _coinEffectManager.Get(), _coinView.Get());
}

void IngameView::HidePresentResult() {
  PresentResultView* present = GetPresentResultView();
  // Turns off the slot's node itself, so the screen goes even when the node lacks its view; only
  // the reward effect needs the component.
  Vorn::SetActiveSafe(_presentResultView.Get(), false);
  if (present) present->HideRewardEffect();
}

void IngameView::PlayPresentResultCoinEffect() {
  if (PresentResultView* present = GetPresentResultView()) present->PlayCoinEffect();
}

void IngameView::ShowPresentResultReward() {
  if (PresentResultView* present = GetPresentResultView()) present->ShowRewardView();
}

void IngameView::OpenPresentResultReward() {
  if (PresentResultView* present = GetPresentResultView()) present->OpenReward();
}

void IngameView::ResumePresentResultChoice() {
  if (PresentResultView* present = GetPresentResultView()) present->ResumeAfterCancelledVideo();
}

// --- end of present result ---
// --- results ---

namespace {
// The result views hang in their slots as nodes; a slot whose node lacks its view is reported once.
template <class View>
View* ViewIn(Platform::Node* node, const char* what, bool& warned) {
  // An empty slot returns null without a warning, leaving the caller to report it in its own
  // words. Only a node that lacks its view is reported here, and the flag keeps that to one line.
  if (!node) return nullptr;
  View* view = node->GetComponent<View>();
  if (!view && !warned) {
    Platform::Log::Warningf("IngameView: node '{}' has no {}", node->PathName(), what);
    warned = true;
  }
  return view;
}
}  // namespace

ClearResultView* IngameView::GetClearResultView() const {
  // The flags are indexed by view: 0 for clear, 1 for lose, 2 for system error. The clear and lose
  // layouts share theirs with ViewIn, so a further view needs an index of its own.
  return ViewIn<ClearResultView>(_clearResultView.Get(), "ClearResultView", _resultViewWarned[0]);
}

LoseResultView* IngameView::GetLoseResultView() const {
  return ViewIn<LoseResultView>(_loseResultView.Get(), "LoseResultView", _resultViewWarned[1]);
}

SystemErrorView* IngameView::GetSystemErrorView() const {
  return ViewIn<SystemErrorView>(_systemErrorView.Get(), "SystemErrorView", _resultViewWarned[2]);
}

void IngameView::SetClearResultLayout(std::function<void()> onClickNext) {
  HideMarkersUnderResult();
  ClearResultView* clear = GetClearResultView();
  // Started before the view is checked, so the effect plays even when the stage goes on at once.
  ShowClearResultEffect();
  if (!clear) {
    // Still false here means the slot is empty, because a node without its view has already been
    // reported by the lookup above. Setting the flag afterwards keeps later clears quiet.
    if (!_resultViewWarned[0])
      Platform::Log::Warningf("IngameView on '{}': no clear result view (_clearResultView); the stage goes on at once",
                              GetNode()->PathName());
    _resultViewWarned[0] = true;
    if (onClickNext) onClickNext();
    return;
  }
  Vorn::SetActiveSafe(clear->GetNode(), true);
  // The view may run the callback before this call returns, when it has no background button, so
  // the screen must already be active and nothing should follow that counts on it still being up.
  clear->Initialize(std::move(onClickNext));
}

void IngameView::SetLoseResultLayout(LoseCause cause, std::function<void()> onClickNext) {
  HideMarkersUnderResult();
  HideTelop();
  LoseResultView* lose = GetLoseResultView();
  if (!lose) {
    // Works as in the clear layout: one warning covers either an empty slot or a node without its
    // view, and the retry still starts every time.
    if (!_resultViewWarned[1])
      Platform::Log::Warningf("IngameView on '{}': no lose result view (_loseResultView); the retry starts at once",
                              GetNode()->PathName());
    _resultViewWarned[1] = true;
    if (onClickNext) onClickNext();
    return;
  }
  Vorn::SetActiveSafe(lose->GetNode(), true);
  lose->SetCause(cause);
  lose->Initialize(std::move(onClickNext));
}

void IngameView::HideClearResultTapText() {
  if (ClearResultView* clear = GetClearResultView()) clear->HideTapText();
}

void IngameView::ShowSystemError() {
  SystemErrorView* error = GetSystemErrorView();
  // No caller passes a callback to this screen, so without its view there is nothing to run and
  // the call simply ends.
  if (!error) return;
  Vorn::SetActiveSafe(error->GetNode(), true);
  // The callback runs when the screen is closed, perhaps long after this method returned. Holding
  // a Ref lets it find the view gone and do nothing, where a plain pointer would dangle.
  Platform::Ref<SystemErrorView> shown = error;
  error->Show([shown] {
    if (SystemErrorView* view = shown.Get()) Vorn::SetActiveSafe(view->GetNode(), false);
  });
}

// --- end of results ---

}  // namespace Project
