#pragma once
// The stage's coins at the end of a stage: take the plain amount, or spin the roulette's multiplier
// on a video. The coins then fly into the HUD's counter.
#include <cstdint>
#include <string_view>

#include "meta/CoinEffectManager.h"
#include "meta/CoinView.h"
#include "meta/PresentResultEvent.h"
#include "meta/Roulette.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Project {

class PresentResultCoinView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "PresentResultCoinView";
  // The coins fly for this long, and the view stays this long after, before it closes.
  static constexpr float COIN_FLIGHT_SECONDS = 1.0f;
  static constexpr float CLOSE_WAIT_SECONDS = 1.3f;
  enum class State : int32_t {
    WaitingInitialize = 0,
    WaitingClicked = 1,
    Clicked = 2,
    PlayingCoinEffect = 3,
    Finished = 4
  };
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;
  void Update() override;

  // The view must be shown first: its sequence runs as a routine of its own. The coin effect and
  // the HUD's counter are the HUD's; either may be missing (the coins then just count).
  void Initialize(int prevCoin, int sectionCoin, int stageCoin, CoinEffectManager* coinEffectManager,
                  CoinView* ingameCoinView, PresentResultEventCallback callback);
  // After the player's choice was paid: the coins fly, then the view raises CloseCoin.
  void PlayCoinEffect();
  // The video for the bonus was not watched to its end: the choice is open again.
  void ResumeWaitingClicked();

  State GetState() const { return _state; }
  int ViewCoin() const { return _viewCoin; }
  int NextCoin() const { return _nextCoin; }
  int ViewCoinBonus() const { return _viewCoinBonus; }
  int NextCoinBonus() const { return _nextCoinBonus; }
  Roulette* GetRoulette() const { return _roulette.Get(); }
  Platform::UI::Button* BonusButton() const { return _bonusButton.Get(); }
  Platform::UI::Button* EnoughButton() const { return _enoughButton.Get(); }
  Platform::UI::Button* BgButton() const { return _bgButton.Get(); }
  Platform::UI::Text* BonusCoinNumberText() const { return _bonusCoinNumberText.Get(); }
  Platform::UI::Text* EnoughCoinNumberText() const { return _enoughCoinNumberText.Get(); }
  Platform::UI::Image* BonusChanceBar() const { return _bonusChanceBar.Get(); }
  CoinView* GetCoinView() const { return _coinView.Get(); }

 private:
  Platform::Routine CoMain();
  Platform::Routine CoPlayCoinEffect();
  void OnClickBonusCoin();
  void OnClickEnoughCoin();
  void RecalcBonus();
  void Raise(PresentResultEvent presentResultEvent, int parameter);
  float CoinLabelCanvasY() const;

  Platform::Ref<Platform::UI::Button> _bgButton;
  Platform::Ref<CoinView> _coinView;
  Platform::Ref<Platform::UI::Image> _bonusChanceBar;
  Platform::Ref<Platform::UI::Button> _bonusButton;
  Platform::Ref<Platform::UI::Text> _bonusCoinNumberText;
  Platform::Ref<Platform::UI::Button> _enoughButton;
  Platform::Ref<Platform::UI::Text> _enoughCoinNumberText;
  Platform::Ref<Roulette> _roulette;

  State _state = State::WaitingInitialize;
  PresentResultEventCallback _onPresentResultEventCallback;
  Platform::Ref<CoinEffectManager> _coinEffectManager;
  Platform::Ref<CoinView> _ingameCoinView;
  int _prevCoin = 0;
  int _sectionCoin = 0;
  int _stageCoin = 0;
  int _viewCoinDefault = 0;
  int _nextCoinDefault = 0;
  int _viewCoinBonus = 0;
  int _nextCoinBonus = 0;
  int _viewCoin = 0;
  int _nextCoin = 0;
  // The bonus figure last written, so the label is rewritten only when the multiplier changes.
  int _shownBonusText = -1;
};

}  // namespace Project
