/*
 * Draws pseudo-random numbers from a four-word state. The free functions share one generator,
 * seeded from the clock on first use; InitState or SetState makes the sequence repeatable, and
 * every draw advances it.
 */
#include "platform/random/Random.h"

#include <chrono>
#include <cmath>

namespace Platform::Random {
namespace {
// k must lie between 1 and 31, since shifting by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

Generator& Global() {
  static Generator generator(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return generator;
}
}  // namespace

uint32_t SplitMix32(uint32_t& x) {
  uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

void Generator::Seed(uint32_t seed) {
  // Each call advances seed through its reference, so the four words differ.
  for (auto& w : _state) w = SplitMix32(seed);
  if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0) _state[0] = 1;  // zero never leaves zero
}

void Generator::SetState(const State& state) {
  _state = state;
  if ((state[0] | state[1] | state[2] | state[3]) == 0) _state[0] = 1;
}

uint32_t Generator::NextU32() {
  State& s = _state;
  const uint32_t result = Rotl(s[1] * 5, 7) * 9;
  // Saved before s[1] is overwritten below; the order of these updates defines the sequence.
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

void InitState(int seed) { Global().Seed(static_cast<uint32_t>(seed)); }
State GetState() { return Global().GetState(); }
void SetState(const State& state) { Global().SetState(state); }
uint32_t NextU32() { return Global().NextU32(); }

int Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because max - min can overflow an int. max is excluded: Range(0, 10) with a
  // draw of 2^31 gives 5.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift keeps the draw unbiased enough for game use and costs one draw per call.
  const uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r));
}

// Both 0 and 1 can occur.
float Value() { return static_cast<float>(NextU32()) / 4294967295.0f; }

float Range(float min, float max) { return min + (max - min) * Value(); }

glm::vec2 InsideUnitCircle() {
  const float angle = Value() * 6.28318530718f;
  // The square root spreads points evenly by area: a quarter of them fall within radius 0.5.
  const float radius = std::sqrt(Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace Platform::Random
