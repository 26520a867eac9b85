#include "presentation/VibrationManager.h"

#include "presentation/PlayerSwitches.h"

namespace Project {

VibrationManager& VibrationManager::Instance() {
  static VibrationManager instance;
  return instance;
}

void VibrationManager::Vibrate(Vorn::Extensions::Vibrations::Vibration::Type type) {
  // Before the play data exists the first-start setting applies: vibration on.
  const PlayerSwitches* switches = PlayerSwitches::Installed();
  if (switches && !switches->IsVibrationOn()) return;
  Vorn::Extensions::Vibrations::Vibration::Vibrate(type);
}

}  // namespace Project
