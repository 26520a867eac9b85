#include "tools/stage-builder/InterfaceBand.h"

#include <cmath>

namespace StageBuilder {
namespace {

constexpr float PI = 3.14159265f;
// The search steps down in tenths: the files keep two decimals and a tenth is well under a rider.
constexpr float STEP = 0.1f;

}  // namespace

bool BelowInterfaceBand(const RigView& rig, const glm::vec3& p) {
  // Into the camera's frame: from the rig, then turned up by the pitch (the camera looks down).
  const float y = p.y - rig.height, z = p.z + rig.back;
  const float pitch = rig.pitchDeg * PI / 180.0f;
  const float viewY = y * std::cos(pitch) + z * std::sin(pitch);
  const float viewZ = z * std::cos(pitch) - y * std::sin(pitch);
  if (viewZ <= 0.1f) return false;
  const float tanHalf = std::tan(rig.verticalFovDeg * 0.5f * PI / 180.0f);
  // Screen y from -1 (bottom) to 1 (top); the band is the top INTERFACE_BAND of the height.
  return viewY / (viewZ * tanHalf) < 1.0f - 2.0f * INTERFACE_BAND;
}

float ChuteStartHeight(const RigView& rig, float depth, float lateral, float loadTop, float preferred, float lowest) {
  float h = preferred;
  while (h - STEP >= lowest && !BelowInterfaceBand(rig, {lateral, h + loadTop, depth})) h -= STEP;
  return std::round(h * 100.0f) / 100.0f;
}

}  // namespace StageBuilder
