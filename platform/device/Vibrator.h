#pragma once
// The device's vibration motor. On Android a request goes to the system's vibrator service through
// the Java bridge; on desktop there is no motor, so each request is logged at debug level and kept
// (count and the most recent ones) for tests and for the developer's eye.
#include <array>
#include <cstddef>
#include <cstdint>

namespace Platform::Vibrator {

struct Request {
  // A fixed duration, or the handset's own default buzz.
  enum class Kind : int32_t { Duration = 0, Default = 1 };
  Kind kind = Kind::Duration;
  int64_t milliseconds = 0;  // for Duration; 0 for Default
};

constexpr size_t RECENT_REQUESTS = 16;

// Vibrates for a number of milliseconds (not above 0: nothing).
void Vibrate(int64_t milliseconds);
// The handset's default vibration.
void VibrateDefault();

// Every request since start (or since ClearRequests).
size_t RequestCount();
// The last requests, oldest first; at most RECENT_REQUESTS.
size_t RecentCount();
Request Recent(size_t index);
void ClearRequests();

}  // namespace Platform::Vibrator
