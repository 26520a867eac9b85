/*
 * Gives particles evenly spread directions and their systems seeds from one shared sequence.
 */
#include "platform/render/particles/ParticleRandom.h"

#include <cmath>

#include "platform/core/MathUtil.h"

namespace Platform {
namespace {
uint32_t& SeedSequence() {
  static uint32_t sequence = 0x5EED5EEDu;
  return sequence;
}
}  // namespace

glm::vec3 ParticleRandom::OnUnitSphere() {
  // Equal slices of height cover equal sphere areas, so a uniform z avoids crowding at the poles.
  const float z = Range(-1.0f, 1.0f);
  const float a = Range(0.0f, 2.0f * Math::PI);
  const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

uint32_t ParticleRandom::NextAutoSeed() { return Random::SplitMix32(SeedSequence()); }
void ParticleRandom::SetSeedBase(uint32_t base) { SeedSequence() = base; }

}  // namespace Platform
