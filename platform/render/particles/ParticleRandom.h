#pragma once
// A random stream of a particle system's own. Effects must not draw from the game's global
// generator: the game saves and restores that stream, and whether a spark flies must never change
// what the next present box holds. Each system gets a seed from a process-wide seed sequence, so a
// run with the same seed still looks the same.
#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/random/Random.h"

namespace Platform {

class ParticleRandom {
 public:
  explicit ParticleRandom(uint32_t seed = 1) : _generator(seed) {}
  void Seed(uint32_t seed) { _generator.Seed(seed); }

  uint32_t NextU32() { return _generator.NextU32(); }
  // [0, 1)
  float Value() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }
  // [min, max)
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // Uniform on the unit sphere.
  glm::vec3 OnUnitSphere();

  // The seed for the next system that asked for an automatic one. Reset by SetSeedBase so that a run
  // started with --seed N repeats its effects.
  static uint32_t NextAutoSeed();
  static void SetSeedBase(uint32_t base);

 private:
  Random::Generator _generator;
};

}  // namespace Platform
