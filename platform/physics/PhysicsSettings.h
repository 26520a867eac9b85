#pragma once
// World settings shared by the simulation and the queries: gravity, the layer collision matrix and
// whether queries hit triggers. Install resets them, so every engine run starts from the defaults.
#include <array>
#include <bit>
#include <cstdint>
#include <glm/vec3.hpp>

namespace Platform {

struct PhysicsSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  // collides[a] has bit b set when layers a and b collide.
  std::array<uint32_t, 32> collides{};
  bool queriesHitTriggers = true;
  // Bumps whenever the matrix changes, so the world can re-filter the pairs it already found.
  uint32_t matrixVersion = 1;

  PhysicsSettings() { collides.fill(~0u); }

  // Any layer of the first set colliding with any layer of the second.
  bool LayersCollide(uint32_t bitsA, uint32_t bitsB) const {
    for (uint32_t bits = bitsA; bits; bits &= bits - 1) {
      const int layer = std::countr_zero(bits);
      if (collides[static_cast<size_t>(layer)] & bitsB) return true;
    }
    return false;
  }
};

PhysicsSettings& Settings();
void ResetSettings();

// The bit of a node layer; layers outside 0..31 count as layer 0.
inline uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 1u; }

}  // namespace Platform
