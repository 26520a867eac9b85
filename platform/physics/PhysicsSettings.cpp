/*
 * Holds the one shared settings object; a reset restores the defaults but still moves
 * matrixVersion forward.
 */
#include "platform/physics/PhysicsSettings.h"

namespace Platform {

PhysicsSettings& Settings() {
  static PhysicsSettings settings;
  return settings;
}

void ResetSettings() {
  const uint32_t version = Settings().matrixVersion;
  Settings() = PhysicsSettings();
  Settings().matrixVersion = version + 1;
}

}  // namespace Platform
