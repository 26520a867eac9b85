#pragma once
// Points the persistent data folder at a fresh temporary folder for one test.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/storage/DataDirectory.h"

namespace TestSupport {

class TempDataDir {
 public:
  TempDataDir() {
    static int counter = 0;
    _dir = std::filesystem::temp_directory_path() /
           ("ct_data_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(_dir);
    Platform::DataDirectory::SetPath(_dir.string());
  }
  ~TempDataDir() {
    Platform::DataDirectory::SetPath("");
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }
  const std::filesystem::path& Dir() const { return _dir; }

 private:
  std::filesystem::path _dir;
};

}  // namespace TestSupport
