/*
 * Typed reads that each end in one of the Firebase wrapper's static getters; int and float have no
 * getter here and are narrowed from the 64-bit and double reads.
 */
#include "data/remote/RemoteConfigAccess.h"

#include <algorithm>
#include <limits>

#include "data/remote/FirebaseController.h"

namespace Project {

int64_t RemoteConfigAccess::GetLong(std::string_view key) { return FirebaseController::GetRemoteConfigLong(key); }

int RemoteConfigAccess::GetInt(std::string_view key) {
  const int64_t value = GetLong(key);
  // A bare cast could wrap: 4294967297 would come out as 1, while the clamp gives 2147483647.
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double RemoteConfigAccess::GetDouble(std::string_view key) { return FirebaseController::GetRemoteConfigDouble(key); }

float RemoteConfigAccess::GetFloat(std::string_view key) { return static_cast<float>(GetDouble(key)); }

bool RemoteConfigAccess::GetBool(std::string_view key) { return FirebaseController::GetRemoteConfigBoolean(key); }

std::string RemoteConfigAccess::GetString(std::string_view key) { return FirebaseController::GetRemoteConfigString(key); }

}  // namespace Project
