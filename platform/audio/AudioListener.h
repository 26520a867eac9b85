#pragma once
// The ears of the scene. The game's sounds are flat (not placed in space), so what the listener
// decides is how loud everything is and that nothing plays while the application is in the
// background.
#include "platform/core/Component.h"

namespace Platform {

class AudioListener : public Component {
 public:
  // The gain of every sound, 0 to 1.
  static void SetVolume(float volume);
  static float Volume();

  void OnApplicationPause(bool paused) override;
};

}  // namespace Platform
