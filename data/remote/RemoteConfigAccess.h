#pragma once
// The game's typed reads of remote-configuration values, read at the moment they are needed (never
// cached, so a value activated late applies to every later read). They go through the Firebase
// wrapper's static getters and so work before the wrapper exists, from the registered defaults.
#include <cstdint>
#include <string>
#include <string_view>

namespace Project {

struct RemoteConfigAccess {
  static int64_t GetLong(std::string_view key);
  // A long taken as int; a server value beyond the int range is clamped to it.
  static int GetInt(std::string_view key);
  static double GetDouble(std::string_view key);
  static float GetFloat(std::string_view key);
  static bool GetBool(std::string_view key);
  static std::string GetString(std::string_view key);
};

}  // namespace Project
