#pragma once
#include "data/HandData.h"
#include "data/ItemCatalogueDataLoader.h"

namespace Project {

// The hand catalogue, in table order.
class HandDataLoader final : public ItemCatalogueDataLoader<HandData> {
 public:
  static constexpr const char* RESOURCE_PATH = "Common/Data/HandData/HandData";

  // Reads the shipped table. Throws Vorn::CsvLoadError when it is missing, damaged or has no row
  // (the player starts with a hand of it).
  void Load() {
    LoadFromResource(RESOURCE_PATH);
    RequireRows(RESOURCE_PATH, "the player starts with one of its hands");
  }
};

}  // namespace Project
