#pragma once
// What a sound output must do for the game: hold sample buffers, and run voices (sources) that play
// one buffer at a volume and pitch, looping or not, with pause and resume. Handles are small
// numbers, 0 meaning none; a backend only understands its own, which is why clips and players
// remember the backend generation their handles belong to (see Audio::Generation()).
#include <cstdint>
#include <string_view>

#include "platform/audio/PcmData.h"

namespace Platform {

using AudioBufferId = uint32_t;
using AudioSourceId = uint32_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view Name() const = 0;
  // True when nothing reaches a loudspeaker (the clocks still run).
  virtual bool IsSilent() const = 0;

  virtual AudioBufferId CreateBuffer(const PcmData& pcm) = 0;
  virtual void DestroyBuffer(AudioBufferId buffer) = 0;

  virtual AudioSourceId CreateSource() = 0;
  virtual void DestroySource(AudioSourceId source) = 0;
  // Stops the voice and gives it a buffer (0: none).
  virtual void SetBuffer(AudioSourceId source, AudioBufferId buffer) = 0;
  virtual void SetVolume(AudioSourceId source, float volume) = 0;
  virtual void SetPitch(AudioSourceId source, float pitch) = 0;
  virtual void SetLoop(AudioSourceId source, bool loop) = 0;
  virtual void Play(AudioSourceId source) = 0;
  virtual void Pause(AudioSourceId source) = 0;
  virtual void Resume(AudioSourceId source) = 0;
  virtual void Stop(AudioSourceId source) = 0;
  virtual bool IsPlaying(AudioSourceId source) const = 0;
  virtual bool IsPaused(AudioSourceId source) const = 0;
  // Seconds into the buffer; 0 when stopped.
  virtual float Time(AudioSourceId source) const = 0;

  virtual void SetMasterVolume(float volume) = 0;
  // The whole output holds still (the application went to the background).
  virtual void SetPaused(bool paused) = 0;
  // Once per frame with the frame's real duration.
  virtual void Update(float deltaTime) = 0;
};

}  // namespace Platform
