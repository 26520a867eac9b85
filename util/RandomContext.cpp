/*
 * Keeps a private random sequence by lending its saved state to the one global generator for a
 * draw and then putting the global state back. Both constructors go through SetSeed, so _state is
 * seeded before the first Range. Save, draw and restore must run with no other draw in between.
 */
#include "util/RandomContext.h"

#include <chrono>
#include <cstdint>
#include <ctime>

namespace Project {
namespace {
// 100-nanosecond ticks from 0001-01-01 to 1970-01-01: the calendar tick count the seed is taken from.
constexpr int64_t TICKS_AT_UNIX_EPOCH = 621355968000000000LL;
constexpr int64_t TICKS_PER_SECOND = 10000000LL;
}  // namespace

RandomContext::RandomContext() { SetSeed(SeedFromLocalTime()); }

RandomContext::RandomContext(int seed) { SetSeed(seed); }

int RandomContext::SeedFromLocalTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Local time is UTC plus the offset in seconds: one hour east adds 3600 * 10000000 = 36000000000
  // ticks.
  const int64_t ticks = TICKS_AT_UNIX_EPOCH +
                        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, TICKS_PER_SECOND>>>(
                            now.time_since_epoch())
                            .count() +
                        static_cast<int64_t>(local.tm_gmtoff) * TICKS_PER_SECOND;
  // The low 32 bits, read as a signed number.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ticks)));
}

void RandomContext::SetSeed(int seed) {
  const Platform::Random::State saved = Platform::Random::GetState();
  Platform::Random::InitState(seed);
  _state = Platform::Random::GetState();
  Platform::Random::SetState(saved);
}

int RandomContext::Range(int min, int max) {
  const Platform::Random::State saved = Platform::Random::GetState();
  Platform::Random::SetState(_state);
  const int value = Platform::Random::Range(min, max);
  // Kept before the global state returns; without it, repeated calls with the same bounds would
  // give the same value.
  _state = Platform::Random::GetState();
  Platform::Random::SetState(saved);
  return value;
}

}  // namespace Project
