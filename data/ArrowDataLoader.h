#pragma once
#include "data/ArrowData.h"
#include "data/ItemCatalogueDataLoader.h"

namespace Project {

// The arrow catalogue, in table order.
class ArrowDataLoader final : public ItemCatalogueDataLoader<ArrowData> {
 public:
  static constexpr const char* RESOURCE_PATH = "Common/Data/ArrowData/ArrowData";

  // Reads the shipped table. Throws Vorn::CsvLoadError when it is missing or damaged.
  void Load() { LoadFromResource(RESOURCE_PATH); }
};

}  // namespace Project
