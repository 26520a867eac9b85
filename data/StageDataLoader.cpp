#include "data/StageDataLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "vorn/data/CsvLoadError.h"
#include "vorn/data/CsvUniqueKeys.h"

namespace Project {
namespace {

// Sums and estimates can be pushed past 32 bits by absurd table values or stage numbers; they
// saturate instead of wrapping.
int Saturate(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

constexpr int64_t ESTIMATED_SECTIONS_PER_STAGE = 4;

}  // namespace

void StageDataLoader::Load() {
  LoadFromResource(RESOURCE_PATH);
  RequireRows(RESOURCE_PATH, "every stage counts on a last section");
}

StageData StageDataLoader::ParseRecord(const std::vector<std::string_view>& valueStrs) const {
  StageData row;
  row.stage_id = ReadIntCell(valueStrs, 0, "stage_id");
  row.section_id = ReadIntCell(valueStrs, 1, "section_id");
  row.coin = ReadIntCellAtLeast(valueStrs, 2, "coin", 0);
  return row;
}

void StageDataLoader::ClaimKeys(const StageData& row, const std::vector<std::string_view>& valueStrs) {
  // A repeated row is named as such before it is named out of order.
  ClaimUniqueKey(0, Vorn::CsvUniqueKeys::PairKey(row.stage_id, row.section_id), valueStrs, 1, "section_id",
                 fmt::format("stage {} section {}", row.stage_id, row.section_id));
  CheckFollows(row, valueStrs);
}

void StageDataLoader::CheckFollows(const StageData& row, const std::vector<std::string_view>& valueStrs) const {
  // A row's place is the number of sections played up to it and a stage's rows are its sections, so
  // a row out of order, a missing section or a section 0 would quietly change what a save counts
  // and pays. Stages rise; one the table leaves out is played on a replayed layout.
  const StageData* prev = Records().empty() ? nullptr : &Records().back();
  const auto cell = [&](size_t column) { return std::string(valueStrs[column]); };
  if (row.stage_id < 1) throw Vorn::CsvCellError(1, "stage_id", cell(0), "stages count from 1");
  const bool sameStage = prev && row.stage_id == prev->stage_id;
  const int64_t nextSection = sameStage ? static_cast<int64_t>(prev->section_id) + 1 : 1;
  if (sameStage || !prev || row.stage_id > prev->stage_id) {
    if (row.section_id != nextSection)
      throw Vorn::CsvCellError(2, "section_id", cell(1),
                               fmt::format("stage {} needs section {} here: each stage's sections run 1, 2, 3 ... "
                                           "in order",
                                           row.stage_id, nextSection));
    return;
  }
  throw Vorn::CsvCellError(
      1, "stage_id", cell(0),
      fmt::format("stage {} comes after stage {}: stages must be in rising order", row.stage_id, prev->stage_id));
}

const StageData* StageDataLoader::Get(int stageId, int sectionId, int randomStageMeshId) const {
  for (const StageData& row : Records()) {
    if (row.stage_id == stageId && row.section_id == sectionId) return &row;
  }
  // Runs only after the whole table lacked the exact pair, so an authored row wins wherever it
  // stands.
  for (const StageData& row : Records()) {
    if (row.stage_id == randomStageMeshId && row.section_id == sectionId) return &row;
  }
  return nullptr;
}

int StageDataLoader::GetStageTotalCoin(int stageId) const {
  int64_t total = 0;
  for (const StageData& row : Records()) {
    if (row.stage_id == stageId) total += row.coin;
  }
  return Saturate(total);
}

int StageDataLoader::CalcTotalSectionNumber(int stageId, int sectionId) const {
  const StageData* last = GetLastStage();
  if (last == nullptr) return 1;
  if (last->stage_id < stageId) {
    // With 66 as the last stage, stage 70 gives 4 x (70 - 66) = 16 for any section; widening
    // before the subtraction keeps extreme ids from overflowing.
    return Saturate(ESTIMATED_SECTIONS_PER_STAGE *
                    (static_cast<int64_t>(stageId) - static_cast<int64_t>(last->stage_id)));
  }
  const std::vector<StageData>& rows = Records();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].stage_id == stageId && rows[i].section_id == sectionId) {
      // Index 2, the third row, gives 3; this counts sections played only while the table stays in
      // playing order.
      return Saturate(static_cast<int64_t>(i) + 1);
    }
  }
  return 1;
}

// The empty check comes first because back() on an empty vector is undefined.
const StageData* StageDataLoader::GetLastStage() const { return Records().empty() ? nullptr : &Records().back(); }

}  // namespace Project
