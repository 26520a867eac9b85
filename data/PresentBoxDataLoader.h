#pragma once
#include "data/CsvRecordTable.h"
#include "data/PresentBoxData.h"

namespace Project {

// The present-box levels. Callers ask for the player's box level + 1; nothing means no box is left.
class PresentBoxDataLoader final : public CsvRecordTable<PresentBoxData> {
 public:
  static constexpr const char* RESOURCE_PATH = "Common/Data/PresentBoxData/PresentBoxData";

  // Reads the shipped table. Throws Vorn::CsvLoadError when it is missing, damaged, repeats a level
  // or has no row (a game without present boxes is a broken install, not a design).
  void Load() {
    LoadFromResource(RESOURCE_PATH);
    RequireRows(RESOURCE_PATH, "the present box needs at least its first level");
  }

  // The first row of this level, or nullptr.
  const PresentBoxData* Get(int level) const;

 private:
  PresentBoxData ParseRecord(const std::vector<std::string_view>& valueStrs) const override;
  void ClaimKeys(const PresentBoxData& row, const std::vector<std::string_view>& valueStrs) override;
};

}  // namespace Project
