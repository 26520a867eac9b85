#pragma once
#include "data/BraceletData.h"
#include "data/ItemCatalogueDataLoader.h"

namespace Project {

// The bracelet catalogue, in table order.
class BraceletDataLoader final : public ItemCatalogueDataLoader<BraceletData> {
 public:
  static constexpr const char* RESOURCE_PATH = "Common/Data/BraceletData/BraceletData";

  // Reads the shipped table. Throws Vorn::CsvLoadError when it is missing or damaged.
  void Load() { LoadFromResource(RESOURCE_PATH); }
};

}  // namespace Project
