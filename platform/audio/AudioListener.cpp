/*
 * Forwards volume and application pause to the shared Audio state, so separate listeners control
 * the same output.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"

namespace Platform {

void AudioListener::SetVolume(float volume) { Audio::SetMasterVolume(volume); }
float AudioListener::Volume() { return Audio::MasterVolume(); }

void AudioListener::OnApplicationPause(bool paused) { Audio::SetPaused(paused); }

}  // namespace Platform
