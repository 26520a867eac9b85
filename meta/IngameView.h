#pragma once
// The root of the in-game scene's screen interface. The scene and the battle logics talk to the HUD,
// the home screen, the settings panel, the shop and the result screens only through this view, which
// passes each call on to the small view that does the work (slots in the template). The shop's
// operations live in IngameView.Shop.cpp.
#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>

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
#include "meta/ShopEvent.h"
#include "meta/ShopItemModelView.h"
#include "meta/ShopView.h"
#include "meta/StageNumberView.h"
#include "meta/SystemErrorView.h"
#include "meta/TargetMarkerGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimation.h"
#include "util/TimeCounter.h"
#include "vorn/util/SpriteCache.h"

namespace Project {

class CommonData;

class IngameView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "IngameView";
  // How long the damage flash and the HP cells stay.
  static constexpr float DAMAGE_EFFECT_SECONDS = 1.0f;
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // --- set-up and layouts ---
  void Initialize(int stageId, int sectionId, int sectionNumber, bool existsBoss, const CommonData& commonData);
  void SetHomeLayout(const CommonData& commonData, std::function<void()> onClickNext,
                     std::function<void()> onClickSetting, std::function<void()> onClickShop);
  void SetPlayingLayout(int nextSectionId);
  // Says on the home screen what could not be loaded; the home screen stays usable.
  void ShowHomeErrorLine(const std::string& text);
  void HideSectionProgress();
  // The boss fight's banner, on through the fight.
  void ShowBossBattleImage();
  void HideBossBattleImage();
  // The clear screen's celebration; its particles play as the node comes on.
  void ShowClearResultEffect();
  void HideClearResultEffect();

  // --- coins ---
  void SetCoinNumber(int coinNumber);
  void PlayCoinEffect(int startCoinNumber, int endCoinNumber);
  void SkipCoinEffect(int endCoinNumber);

  // --- settings ---
  void OpenSetting(CommonData* commonData, std::function<void()> onCloseCallback);
  void CloseSetting();

  // --- the shop ---
  // The panel built afresh, on the hands tab, and the worn hand turning beside it.
  void OpenShop(const CommonData& commonData, ShopEventCallback onShopEventCallback);
  void CloseShop();
  bool IsShopOpen() const;
  // After a purchase: every tab rebuilt, the preview on the item, the entrance badge recomputed.
  void RefreshShop(ItemType itemType, int itemId, const CommonData& commonData, bool keepCurrentPage);
  // After the coins changed: the open panel's tabs (on their pages) and the entrance badge.
  void RefreshShopBadge(const CommonData& commonData);
  void SelectShopTab(int tabIndex, ItemType itemType, int itemId);
  void SelectShopItem(ItemType itemType, int itemId);
  int GetUnlockRandomPrice(ItemType itemType) const;
  ShopView* GetShopView() const { return _shopView.Get(); }
  ShopItemModelView* GetShopItemModelView() const { return _shopItemModelView.Get(); }

  // --- hints and feedback ---
  void ShowTelop(const std::string& text);
  void HideTelop();
  void ShowGuideHand(glm::vec2 touchPosition);
  void HideGuideHand();
  void SetTimeCounter(int counter);
  void PlayDamageEffect(bool showHpView, int nextValue, int maxValue);
  void StopDamageEffect();

  // --- catch and counter markers ---
  // The marker group owns the markers; the scene, the battle logics and the bot reach it here. A
  // template without one gets an empty stand-in that shows nothing and catches nothing (ray casts find
  // nothing), so no caller needs a check. While a result is up the group keeps the markers unseen, and
  // each result hides them as it opens.
  TargetMarkerGroup& Markers() const;
  // The clear screen, the present result or the lose screen is up.
  bool IsResultShown() const;
  // --- end of catch and counter markers ---

  // --- present result ---
  // Opens the present result over the clear screen: the reward view at once when skipCoin, the coin
  // view first otherwise. presentBoxData is the box being filled or null (no box left). Without its
  // view the result closes at once (CloseReward), so the game goes on.
  void ShowPresentResult(const PresentBoxData* presentBoxData, int nextHandId, int prevPoint, int addPoint,
                         bool skipCoin, int prevCoin, int sectionCoin, int stageCoin,
                         PresentResultEventCallback callback);
  void HidePresentResult();
  void PlayPresentResultCoinEffect();
  void ShowPresentResultReward();
  void OpenPresentResultReward();
  // A rewarded video was not watched to its end: the coin or reward view offers its choice again.
  void ResumePresentResultChoice();
  PresentResultView* GetPresentResultView() const;
  // --- end of present result ---
  // --- results ---
  // The clear screen over the play, with its celebration; onClickNext runs on a tap anywhere.
  void SetClearResultLayout(std::function<void()> onClickNext);
  // The lose screen, saying why; the battle's markers, telop and guide hand go. onClickNext runs on a tap.
  void SetLoseResultLayout(LoseCause cause, std::function<void()> onClickNext);
  void HideClearResultTapText();
  // A transient message that hides itself when its animation ends.
  void ShowSystemError();
  ClearResultView* GetClearResultView() const;
  LoseResultView* GetLoseResultView() const;
  SystemErrorView* GetSystemErrorView() const;
  // --- end of results ---

  // --- read-only access ---
  Platform::UI::Image* BossBattleImage() const { return _bossBattleImage.Get(); }
  BossHpGaugeView* GetBossHpView() const { return _bossHpView.Get(); }
  Vorn::SpriteCache* IngameSpriteCache() const { return _ingameSpriteCache.get(); }

  HomeView* GetHomeView() const { return _homeView.Get(); }
  SettingView* GetSettingView() const { return _settingView.Get(); }
  StageNumberView* GetStageNumberView() const { return _stageNumberView.Get(); }
  CoinView* GetCoinView() const { return _coinView.Get(); }
  CoinEffectManager* GetCoinEffectManager() const { return _coinEffectManager.Get(); }
  SectionProgressView* GetSectionProgressView() const { return _sectionProgressView.Get(); }
  PlayerDamagedHpView* GetPlayerDamagedHpView() const { return _playerDamagedHpView.Get(); }
  Platform::UI::Button* SettingEntranceButton() const { return _settingEntranceButton.Get(); }
  Platform::UI::Button* ShopEntranceButton() const { return _shopEntranceButton.Get(); }
  Platform::UI::Image* ShopEntranceBadge() const { return _shopEntranceBadge.Get(); }
  Platform::UI::Text* CatchTheArrowText() const { return _catchTheArrowText.Get(); }
  Platform::UI::Image* CatchHandImage() const { return _catchHandImage.Get(); }
  Platform::UI::UIAnimation* DamageEffectImageAnimation() const { return _damageEffectImageAnimation.Get(); }
  Platform::Node* ClearResultEffect() const { return _clearResultEffect.Get(); }
  bool IsDamageEffectPlaying() const { return _coPlayDamageEffect.IsRunning(); }

 private:
  Platform::Routine CoPlayDamageEffect(bool showHpView, int nextValue, int maxValue);
  static void ReplaceListener(Platform::UI::Button* button, std::function<void()> listener);
  // The red mark on the shop entrance: shown while some purchase is affordable.
  void UpdateShopEntranceBadge(const CommonData& commonData);
  void SetTargetMarkersShown(bool shown);
  void HideMarkersUnderResult();

  Platform::Ref<Platform::Camera> _gameCamera;
  Platform::Ref<Platform::UI::Canvas> _canvas;
  std::string _ingameSpriteAtlas;
  Platform::Ref<HomeView> _homeView;
  Platform::Ref<Platform::UI::Button> _settingEntranceButton;
  Platform::Ref<SettingView> _settingView;
  Platform::Ref<Platform::UI::Button> _shopEntranceButton;
  Platform::Ref<Platform::UI::Image> _shopEntranceBadge;
  Platform::Ref<ShopView> _shopView;
  Platform::Ref<ShopItemModelView> _shopItemModelView;
  Platform::Ref<Platform::Node> _clearResultView;
  Platform::Ref<Platform::Node> _clearResultEffect;
  Platform::Ref<Platform::Node> _presentResultView;
  Platform::Ref<Platform::Node> _loseResultView;
  Platform::Ref<StageNumberView> _stageNumberView;
  Platform::Ref<CoinView> _coinView;
  Platform::Ref<CoinEffectManager> _coinEffectManager;
  Platform::Ref<SectionProgressView> _sectionProgressView;
  Platform::Ref<TargetMarkerGroup> _targetMarkerGroup;
  Platform::Ref<TimeCounter> _timeCounter;
  Platform::Ref<Platform::UI::Text> _catchTheArrowText;
  Platform::Ref<Platform::UI::Image> _catchHandImage;
  Platform::Ref<Platform::UI::UIAnimation> _damageEffectImageAnimation;
  Platform::Ref<PlayerDamagedHpView> _playerDamagedHpView;
  Platform::Ref<Platform::UI::Image> _bossBattleImage;
  Platform::Ref<BossHpGaugeView> _bossHpView;
  Platform::Ref<Platform::Node> _systemErrorView;
  // Made only when the template has no marker group, so Markers() always has one to give.
  mutable std::unique_ptr<TargetMarkerGroup> _noMarkers;
  std::unique_ptr<Vorn::SpriteCache> _ingameSpriteCache;
  Platform::RoutineHandle _coPlayDamageEffect;
  // --- results ---
  // A result slot found without its view is reported once (clear, lose, system error).
  mutable std::array<bool, 3> _resultViewWarned{};
  // --- end of results ---
};

}  // namespace Project
