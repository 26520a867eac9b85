#pragma once
// The present result: the coin view (after a stage) and the present box's reward view, one after
// the other. It keeps what the reward view needs until the coin view is done.
#include <optional>
#include <string_view>

#include "data/PresentBoxData.h"
#include "meta/PresentResultCoinView.h"
#include "meta/PresentResultEvent.h"
#include "meta/PresentResultRewardView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "vorn/util/SpriteCache.h"

namespace Project {

class PresentResultView : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "PresentResultView";
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  // presentBoxData: the box being filled, or null when the table has no box left (copied).
  // nextHandId is the id of the item the box gives, whatever its kind.
  void Initialize(const PresentBoxData* presentBoxData, int nextHandId, int prevPresentPoint, int addPresentPoint,
                  Vorn::SpriteCache* ingameSpriteCache, PresentResultEventCallback callback);
  void ShowCoinView(int prevCoin, int sectionCoin, int stageCoin, CoinEffectManager* coinEffectManager,
                    CoinView* ingameCoinView);
  void PlayCoinEffect();
  // Without a box the result is over at once (CloseReward).
  void ShowRewardView();
  void OpenReward();
  void HideRewardEffect();
  // A video was not watched to its end: the view that asked for it offers its choice again.
  void ResumeAfterCancelledVideo();

  PresentResultCoinView* GetCoinView() const { return _presentResultCoinView.Get(); }
  PresentResultRewardView* GetRewardView() const { return _presentResultRewardView.Get(); }

 private:
  Platform::Ref<PresentResultCoinView> _presentResultCoinView;
  Platform::Ref<PresentResultRewardView> _presentResultRewardView;
  std::optional<PresentBoxData> _presentBoxData;
  int _nextHandId = 0;
  int _prevPresentPoint = 0;
  int _addPresentPoint = 0;
  Vorn::SpriteCache* _ingameSpriteCache = nullptr;  // the HUD's, which outlives this view
  PresentResultEventCallback _onPresentResultEventCallback;
};

}  // namespace Project
