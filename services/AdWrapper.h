#pragma once
// The game's one door to advertising. The boot waits for Initialize(); the mediation behind it comes
// with the advertising work, and until then initialisation completes at once.
#include "platform/routine/Routine.h"

namespace Project {

class AdWrapper {
 public:
  static AdWrapper& Instance();

  // Brings up the ad mediation and ends once it reports itself ready.
  Platform::Routine Initialize();
  bool IsInitialized() const { return _isInitialized; }

 private:
  AdWrapper() = default;
  bool _isInitialized = false;
};

}  // namespace Project
