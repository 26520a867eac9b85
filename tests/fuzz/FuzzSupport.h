#pragma once
// What the fuzz targets share: a log that keeps refused inputs quiet, and a throw-away folder (an
// asset root or a data folder) that a target writes each input into, the way a file reaches the game.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/device/Log.h"

namespace FuzzSupport {

// Millions of refused inputs would otherwise each print a line.
inline void QuietLog() {
  Platform::Log::SetConsoleLevel(static_cast<Platform::Log::Level>(static_cast<int>(Platform::Log::Level::Error) + 1));
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A folder of this process's own under the temporary directory, made once and kept for the run.
inline const std::filesystem::path& Folder(const char* name) {
  static const std::filesystem::path dir = [name] {
    auto d =
        std::filesystem::temp_directory_path() / (std::string("ct_fuzz_") + name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace FuzzSupport
