#pragma once
#include <cstdlib>
#include <filesystem>

#include "platform/resources/Resources.h"

namespace DataTest {

// The repository's assets: ctest passes them in CT_ASSET_DIR, a bare run of the binary falls back
// to the source tree.
inline std::filesystem::path ShippedAssetDir() {
  if (const char* dir = std::getenv("CT_ASSET_DIR"); dir && *dir) return dir;
  return std::filesystem::path(CT_TEST_SOURCE_DIR) / "assets";
}

inline void UseShippedAssets() { Platform::Resources::SetAssetRoot(ShippedAssetDir()); }

}  // namespace DataTest
