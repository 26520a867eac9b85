#include "platform/render/particles/ParticleRandom.h"

#include <cmath>

#include "platform/core/MathUtil.h"

namespace Platform {
namespace {

uint32_t SplitMix32(uint32_t& x) {
  uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t& SeedSequence() {
  static uint32_t sequence = 0x5EED5EEDu;
  return sequence;
}

}  // namespace

void ParticleRandom::Seed(uint32_t seed) {
  for (auto& w : _s) w = SplitMix32(seed);
  if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;  // xoshiro never leaves the zero state
}

uint32_t ParticleRandom::NextU32() {
  const uint32_t result = Rotl(_s[1] * 5, 7) * 9;
  const uint32_t t = _s[1] << 9;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 11);
  return result;
}

glm::vec3 ParticleRandom::OnUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float a = Range(0.0f, 2.0f * Math::PI);
  const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

uint32_t ParticleRandom::NextAutoSeed() { return SplitMix32(SeedSequence()); }
void ParticleRandom::SetSeedBase(uint32_t base) { SeedSequence() = base; }

}  // namespace Platform
