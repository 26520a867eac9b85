#pragma once
// The present result after a won section: the present box and, after a stage, the coin roulette.
// The views raise their events here; this part decides what is paid and books it into the play
// data. A part of the in-game scene, which tells it where the play data and the view are and
// which of its states the result lives in.
#include <functional>
#include <optional>

#include "data/ItemType.h"
#include "data/PresentBoxData.h"
#include "meta/PresentResultEvent.h"
#include "platform/core/Ref.h"

namespace Platform {
class Component;
}

namespace Project {

class CommonData;
class IngameView;

class PresentResultFlow {
 public:
  using Continuation = std::function<void()>;
  // Shows a rewarded video: called with the reward type, the reward and the cancel continuations.
  using RewardedAdOpener = std::function<void(int, Continuation, Continuation)>;

  // What the flow needs of the scene that owns it.
  struct Host {
    // Whose end drops a view's or a video's late answer.
    Platform::Ref<Platform::Component> owner;
    std::function<IngameView*()> view;
    std::function<CommonData*()> playData;
    // The scene's two states of the flow: the result on screen, then the section interstitial.
    Continuation enterResultState;
    Continuation enterInterstitialState;
    std::function<bool()> isInResultState;
    std::function<bool()> isInInterstitialState;
    // The section interstitial; its continuation runs once.
    std::function<void(Continuation)> openInterstitial;
    RewardedAdOpener openRewardedAd;
  };

  PresentResultFlow() = default;
  // The views' and the videos' callbacks point back here: the flow stays where it was made.
  PresentResultFlow(const PresentResultFlow&) = delete;
  PresentResultFlow& operator=(const PresentResultFlow&) = delete;
  void SetHost(Host host) { _host = std::move(host); }

  // skipCoin: a section that is not the stage's last, whose coins the section change credits;
  // sectionCoin: what the section just won pays. onFinished runs once, after the result closed and
  // the section interstitial is over.
  void Open(bool skipCoin, int sectionCoin, Continuation onFinished);
  // Books a closed result (not saved: the section change or the next stage saves it) and goes on to
  // the section interstitial. presentBoxData: the box being filled, or null when none was shown.
  void OnClose(int addCoin, int stagePresentBoxPoint, bool isPresentBoxOpened, const PresentBoxData* presentBoxData,
               int nextLevel, ItemType nextItemType, int nextItemId, Continuation onFinishedCallback);
  // A won item: owned and equipped at once. An owned item or another kind changes nothing.
  static void AddItem(CommonData& commonData, ItemType nextItemType, int nextItemId);
  // What a stage pays in all (a stage past the table earns what its layout's stage earns).
  static int CalcStageTotalCoin(const CommonData& commonData);

  // Who shows the result's rewarded videos in place of the host's (a test's own, say).
  void SetRewardedAdOpener(RewardedAdOpener opener) { _host.openRewardedAd = std::move(opener); }
  bool IsAdPlaying() const { return _context.isAdPlaying; }

 private:
  // What one open result holds; session tells its callbacks from those of an earlier one.
  struct Context {
    int session = 0;
    bool isOpen = false;
    bool skipCoin = true;
    bool isAdPlaying = false;
    int adRequest = 0;
    int addCoin = 0;
    int sectionCoin = 0;
    int stageCoin = 0;
    std::optional<PresentBoxData> presentBoxData;
    int stagePresentBoxPoint = 0;
    bool isPresentBoxOpened = false;
    int nextPresentBoxLevel = 0;
    ItemType nextItemType = ItemType::Unused;
    int nextItemId = 0;
    Continuation onFinishedCallback;
  };

  void OnEvent(int session, PresentResultEvent presentResultEvent, int parameter);
  void OpenRewardedAd(int rewardType, Continuation onRewarded);
  // Whether a rewarded video's continuation still belongs to the open result and its request.
  bool IsCurrentAd(int session, int adRequest) const;
  // Close's flag: whether the box that was offered is booked (its point, and the item if full).
  static constexpr bool WITH_PRESENT_BOX = true;
  static constexpr bool WITHOUT_PRESENT_BOX = false;
  void Close(bool withPresentBox);
  CommonData* PlayData() const { return _host.playData ? _host.playData() : nullptr; }
  IngameView* View() const;
  bool IsInResultState() const { return _host.isInResultState && _host.isInResultState(); }

  Host _host;
  Context _context;
};

}  // namespace Project
