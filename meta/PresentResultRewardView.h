#pragma once
// The present box after a won section: its gauge fills by the point just earned; a full box offers
// its item, claimed by a video or given up (by the button or when the count-down runs out).
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/PresentBoxData.h"
#include "meta/PresentResultEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vorn/util/SpriteCache.h"

namespace Project {

class PresentResultRewardView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "PresentResultRewardView";
  static constexpr float ANIM_DURATION = 1.0f;
  static constexpr float COUNT_DOWN_DURATION = 7.0f;
  // Pauses of the sequence: before and after the gauge rises, before the give-up button shows,
  // and while the opened box celebrates before the view closes by itself.
  static constexpr float GAUGE_WAIT_SECONDS = 1.0f;
  static constexpr float LOSE_BUTTON_DELAY_SECONDS = 2.0f;
  static constexpr float OPEN_CELEBRATION_SECONDS = 3.0f;
  enum class State : int32_t { Playing = 0, WaitingClicked = 1, Clicked = 2, Finished = 3 };
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;
  void Update() override;

  // The view must be shown first. presentBoxData is the box being filled (copied); prevPoint and
  // addPoint its points before and earned now; the thumbnail comes from spriteCache (may be null).
  void Initialize(const PresentBoxData& presentBoxData, int nextHandId, int prevPoint, int addPoint,
                  Vorn::SpriteCache* spriteCache, PresentResultEventCallback callback);
  // The video was watched: the box opens, and the view closes by itself after its celebration.
  void OpenReward();
  void HideRewardEffect();
  // The video for the item was not watched to its end: the offer is open again, with a full
  // count-down.
  void ResumeWaitingClicked();

  State GetState() const { return _state; }
  float CountDownTimer() const { return _countDownTimer; }
  Platform::UI::Button* BgButton() const { return _bgButton.Get(); }
  Platform::UI::Button* ClaimButton() const { return _claimButton.Get(); }
  Platform::UI::Button* LoseRewardButton() const { return _loseRewardButton.Get(); }
  Platform::UI::Image* PointGauge() const { return _pointGauge.Get(); }
  Platform::UI::Text* PointText() const { return _pointTextMesh.Get(); }
  Platform::UI::Image* CountDownGauge() const { return _countDownGauge.Get(); }
  Platform::UI::Text* CountDownText() const { return _countDownTextMesh.Get(); }
  Platform::UI::Image* ItemThumbnailImage() const { return _itemThumbnailImage.Get(); }
  Platform::Node* FullParticle() const { return _fullParticle.Get(); }
  Platform::Node* OpenParticle() const { return _openParticle.Get(); }
  Platform::Node* GetStampImage() const { return _getStampImage.Get(); }
  Platform::Node* TapToContinueText() const { return _tapToContinueText.Get(); }
  Platform::Node* NewRewardBar() const { return _newRewardBar.Get(); }
  Platform::Node* VictoryBar() const { return _victoryBar.Get(); }

 private:
  Platform::Routine CoMain(float prevPoint, float nextPoint, float maxPoint);
  Platform::Routine CoOpenReward();
  void SetPointGaugeAndText(float current, float max);
  void SetCountDown(float timer);
  void SetThumbnail(Vorn::SpriteCache* spriteCache, int itemId);
  void OnClickClaim();
  void OnClickLoseReward();
  void OnClickBg();
  void RaiseCloseReward();
  void Raise(PresentResultEvent presentResultEvent, int parameter);

  Platform::Ref<Platform::UI::Button> _bgButton;
  Platform::Ref<Platform::Node> _victoryBar;
  Platform::Ref<Platform::Node> _pointGaugeParent;
  Platform::Ref<Platform::UI::Image> _pointGauge;
  Platform::Ref<Platform::UI::Text> _pointTextMesh;
  Platform::Ref<Platform::Node> _percentTextMesh;
  Platform::Ref<Platform::UI::Image> _itemThumbnailImage;
  Platform::Ref<Platform::Node> _newRewardBar;
  Platform::Ref<Platform::UI::Button> _claimButton;
  Platform::Ref<Platform::UI::Button> _loseRewardButton;
  Platform::Ref<Platform::UI::Image> _countDownGauge;
  Platform::Ref<Platform::UI::Text> _countDownTextMesh;
  Platform::Ref<Platform::Node> _fullParticle;
  Platform::Ref<Platform::Node> _openParticle;
  Platform::Ref<Platform::Node> _getStampImage;
  Platform::Ref<Platform::Node> _tapToContinueText;

  State _state = State::Playing;
  PresentResultEventCallback _onPresentResultEventCallback;
  float _countDownTimer = COUNT_DOWN_DURATION;
  PresentBoxData _presentBoxData;
  // CloseReward goes out once per offer: by the tap in Finished or by the end of the opening.
  bool _closeRaised = false;
  bool _opened = false;
};

}  // namespace Project
