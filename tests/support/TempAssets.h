#pragma once
// A throw-away asset folder for tests that need templates or scenes on disk. The asset roots point
// at it while it lives and go back afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/resources/Resources.h"

namespace TestSupport {

class TempAssets {
 public:
  TempAssets() {
    _saved = Platform::Resources::AssetRoots();
    _dir = std::filesystem::temp_directory_path() /
           ("ct_assets_" + std::to_string(::getpid()) + "_" + std::to_string(++Counter()));
    std::filesystem::create_directories(_dir);
    std::vector<std::filesystem::path> roots{_dir};
    roots.insert(roots.end(), _saved.begin(), _saved.end());
    Platform::Resources::SetAssetRoots(roots);
  }
  ~TempAssets() {
    Platform::Resources::SetAssetRoots(_saved);
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }
  // Writes assets/<resourcePath>.<ext>.
  void Write(const std::string& resourcePath, const std::string& text, const std::string& ext = "json") {
    const auto p = _dir / (resourcePath + "." + ext);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    Platform::Resources::ClearCache();
  }
  const std::filesystem::path& Dir() const { return _dir; }

 private:
  static int& Counter() {
    static int c = 0;
    return c;
  }
  std::filesystem::path _dir;
  std::vector<std::filesystem::path> _saved;
};

}  // namespace TestSupport
