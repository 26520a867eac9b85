#pragma once
// What the end of a section and of a stage books into the play data, and what it decides from it:
// the coins credited, the sections counted, the review's turn, the move to the next stage, the
// retry's count, and the analytics of the stage flow. A part of the in-game scene; the scene's
// result states sequence the screens and ask this part what to pay and whether to wait.
#include <functional>

namespace Project {

class CommonData;
struct StageData;

class ResultsFlow {
 public:
  using PlayDataSource = std::function<CommonData*()>;

  // The items the player holds at one moment; the present box may hand over new ones.
  struct Equipment {
    int handId = 0;
    int braceletId = 0;
    int arrowId = 0;
  };

  ResultsFlow() = default;
  explicit ResultsFlow(PlayDataSource playData) : _playData(std::move(playData)) {}

  Equipment CurrentEquipment() const;
  int CoinNumber() const;
  // The coins after a section of this stage row is credited (capped as the credit is).
  static int CoinsAfterSection(int coinNumber, const StageData* stageData);

  // Entering a section: which one it is, in the play data.
  void EnterSection(int sectionId);
  // The section just won, once the player leaves it: its coins (capped), one more section, saved.
  void CreditFinishedSection(const StageData* stageData);
  // With something still to win from the present box the stage result moves on by itself.
  bool StageResultAdvancesByItself() const;
  // The review prompt comes once, after the section count reaches its mark.
  bool IsStoreReviewTurn() const;
  // The stage is done: the next stage from its first section (a random layout past the table), one
  // more section counted, saved.
  void AdvanceToNextStage();
  // A retry of a lost section: one more candidate for the retry interstitial, saved. Nothing of the
  // section is credited; the reload begins where it was saved when it started.
  void CountRetry();

  // The analytics of the stage flow; they read the play data themselves.
  void OnFirebaseStageStart() const;
  static constexpr bool STAGE_WON = true;
  static constexpr bool STAGE_LOST = false;
  void OnFirebaseStageClear(bool isWin) const;

 private:
  CommonData* PlayData() const { return _playData ? _playData() : nullptr; }

  PlayDataSource _playData;
};

}  // namespace Project
