#pragma once
// The one global pseudo-random generator (xoshiro128**). Its whole state is four 32-bit words that
// can be read and written, so a stream can be saved, swapped out and resumed exactly.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>

namespace Platform::Random {

using State = std::array<uint32_t, 4>;

// The generator itself, for streams of their own (particles) that must never touch the global one.
class Generator {
 public:
  explicit Generator(uint32_t seed = 1) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t NextU32();
  const State& GetState() const { return _state; }
  void SetState(const State& state);

 private:
  State _state{1, 0, 0, 0};
};
// Spreads one 32-bit word into a well-mixed sequence (seeding, seed sequences).
uint32_t SplitMix32(uint32_t& x);

void InitState(int seed);
State GetState();
void SetState(const State& state);

// Integer in [min, max): the upper bound is excluded. Returns min when max <= min.
int Range(int min, int max);
// Float in [min, max] (both ends can come up).
float Range(float min, float max);
// Float in [0, 1].
float Value();
// A point inside the unit circle.
glm::vec2 InsideUnitCircle();
uint32_t NextU32();

}  // namespace Platform::Random
