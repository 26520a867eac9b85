#include "presentation/VibrationManager.h"

#include "frame/SceneManager.h"
#include "frame/vorn/SceneBase.h"  // SceneManager.h reads its scene through a Ref and needs the full type

namespace Project {

VibrationManager& VibrationManager::Instance() {
  static VibrationManager instance;
  return instance;
}

void VibrationManager::Vibrate(Vorn::Extensions::Vibrations::Vibration::Type type) {
  // Before the play data exists the first-start setting applies: vibration on.
  const Project::SceneManager* scenes = Project::SceneManager::Instance();
  if (scenes && scenes->CommonData && !scenes->CommonData->IsVibrationOn) return;
  Vorn::Extensions::Vibrations::Vibration::Vibrate(type);
}

}  // namespace Project
