/*
 * Books section and stage ends into the play data and answers questions from it. The CommonData
 * pointer is fetched anew through PlayData() on each call, so none is kept here; without one,
 * queries give zero or false and changes do nothing. Crediting, advancing and retrying save at
 * once, while entering a section leaves saving to a later call.
 */
#include "battle/ResultsFlow.h"

#include <cstdint>

#include "data/CommonData.h"
#include "data/IngameRule.h"
#include "data/StageData.h"
#include "data/remote/FirebaseController.h"

namespace Project {

ResultsFlow::Equipment ResultsFlow::CurrentEquipment() const {
  const CommonData* d = PlayData();
  return d ? Equipment{d->SelectedHandId, d->SelectedBraceletId, d->SelectedArrowId} : Equipment{};
}

int ResultsFlow::CoinNumber() const {
  const CommonData* d = PlayData();
  return d ? d->CoinNumber : 0;
}

// Pass the count from before CreditFinishedSection, which adds the same coins again. A null row
// adds 0.
int ResultsFlow::CoinsAfterSection(int coinNumber, const StageData* stageData) {
  return IngameRule::AddCoinsCapped(coinNumber, stageData ? stageData->coin : 0);
}

void ResultsFlow::EnterSection(int sectionId) {
  if (CommonData* d = PlayData()) d->SectionId = sectionId;
}

void ResultsFlow::CreditFinishedSection(const StageData* stageData) {
  CommonData* d = PlayData();
  if (!d) return;
  // A missing row still counts the section and saves, with no coins.
  const int64_t coin = stageData ? stageData->coin : 0;
  d->CoinNumber = IngameRule::AddCoinsCapped(d->CoinNumber, coin);
  d->TotalSectionNumber += 1;
  d->SavePlayData();
}

bool ResultsFlow::StageResultAdvancesByItself() const {
  const CommonData* d = PlayData();
  return d && d->GetNextHandIdBySequencial() != 0 && d->PresentBoxDataLoader.Get(d->PresentBoxLevel + 1) != nullptr;
}

// Equality, not at-least: the turn passes as soon as another section is counted.
bool ResultsFlow::IsStoreReviewTurn() const {
  const CommonData* d = PlayData();
  return d && d->TotalSectionNumber == IngameRule::STORE_REVIEW_REQUEST_TOTAL_SECTION_NUMBER;
}

// Adds to the section count but pays no coins.
void ResultsFlow::AdvanceToNextStage() {
  CommonData* d = PlayData();
  if (!d) return;
  d->StageId += 1;
  d->SectionId = 1;
  d->CalcRandomStageMeshId();
  d->TotalSectionNumber += 1;
  d->SavePlayData();
}

void ResultsFlow::CountRetry() {
  CommonData* d = PlayData();
  if (!d) return;
  d->RetryInterstitialCandidateCount += 1;
  d->SavePlayData();
}

void ResultsFlow::OnFirebaseStageStart() const {
  if (const CommonData* d = PlayData())
    FirebaseController::OnStageStart(d->StageId, d->SectionId, d->TotalSectionNumber);
}

void ResultsFlow::OnFirebaseStageClear(bool isWin) const {
  const CommonData* d = PlayData();
  if (!d) return;
  FirebaseController::OnStageClear(d->StageId, d->SectionId, d->TotalSectionNumber,
                                   isWin ? FirebaseController::RESULT_WIN : FirebaseController::RESULT_LOSE);
}

}  // namespace Project
