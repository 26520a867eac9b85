#pragma once
#include "data/CsvRecordTable.h"
#include "data/StageData.h"

namespace Project {

// The stage table: one row per section, stages in ascending order and each stage's sections in
// ascending order, so a row's position is also the number of sections played up to it.
class StageDataLoader final : public CsvRecordTable<StageData> {
 public:
  static constexpr const char* RESOURCE_PATH = "Common/Data/StageData/StageData";

  // Reads the shipped table. Throws Vorn::CsvLoadError when it is missing, damaged or has no row
  // (every caller counts on a last stage).
  void Load();

  // The row of (stageId, sectionId); past the authored stages the game replays a layout, so when
  // that pair is absent the row of (randomStageMeshId, sectionId) is used. nullptr when neither.
  const StageData* Get(int stageId, int sectionId, int randomStageMeshId) const;

  // Sum of the coins of every section of stageId; 0 when the stage is not in the table. The
  // replayed-layout fallback is the caller's business here.
  int GetStageTotalCoin(int stageId) const;

  // An estimate of the sections played before and including (stageId, sectionId), used only to seed
  // a save that has no running section counter. Past the table it is four per stage beyond the
  // last one; a pair the table lacks gives 1.
  int CalcTotalSectionNumber(int stageId, int sectionId) const;

 private:
  StageData ParseRecord(const std::vector<std::string_view>& valueStrs) const override;
  // A stage's section is its key; coins are never negative.
  void ClaimKeys(const StageData& row, const std::vector<std::string_view>& valueStrs) override;
  // Throws a cell error unless row is the next section of the last row's stage, or section 1 of a
  // later stage.
  void CheckFollows(const StageData& row, const std::vector<std::string_view>& valueStrs) const;
  // The last row, or nullptr for an empty table.
  const StageData* GetLastStage() const;
};

}  // namespace Project
