#include "platform/app/Backends.h"

#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/templates/ComponentRegistry.h"

namespace Platform {

void InstallBackends(Engine& engine) { Audio::Install(engine); }

void RegisterEngineComponents() {
  ComponentRegistry::Register<AudioListener>("AudioListener");
  ComponentRegistry::Register<AudioPlayer>("AudioPlayer");
}

}  // namespace Platform
