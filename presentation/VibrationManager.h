#pragma once
// The game's vibrations: the device buzzes only while the player's vibration switch is on.
#include "vorn/extensions/vibrations/Vibration.h"

namespace Project {

class VibrationManager {
 public:
  static VibrationManager& Instance();

  void Vibrate(Vorn::Extensions::Vibrations::Vibration::Type type);

 private:
  VibrationManager() = default;
};

}  // namespace Project
