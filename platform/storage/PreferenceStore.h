#pragma once
// The platform's own small key-value preference store: string values in one JSON file in the data
// folder, written through at every change (it changes rarely). The game keeps its real state in its
// own encrypted file; this store only mirrors what must survive that file being lost.
//
// The store follows the data folder: when DataDirectory::SetPath changes it, the next call reads
// the store of the new folder.
#include <string>
#include <string_view>

namespace Platform {

class PreferenceStore {
 public:
  static constexpr std::string_view FILE_NAME = "preferences.json";

  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  // Writes the file at once; when that fails, a warning names the file and the value is kept for
  // the rest of the run. A file that was there but could not be read (no permission, not a regular
  // file) is never written over: every change then stays in memory, with a warning.
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  static std::string FilePath();
};

}  // namespace Platform
