#pragma once
// A component that plays one clip at a time: volume, pitch, loop, play, pause, resume and stop.
// IsPlaying and Time follow the clip as heard (or, on the silent backend, as it would be heard):
// a clip that is not looping ends by itself after its length divided by the pitch.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace Platform {

class AudioClip;

class AudioPlayer : public Component {
 public:
  static constexpr float MIN_PITCH = 1.0f / 64.0f;
  static constexpr float MAX_PITCH = 16.0f;

  ~AudioPlayer() override;

  // Stops what was playing. nullptr leaves the player without a clip (Play then does nothing).
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }

  // 0 to 1; values outside are clamped, a value that is not a number counts as 0.
  void SetVolume(float volume);
  float Volume() const { return _volume; }
  // Playback speed and pitch together; clamped to [MIN_PITCH, MAX_PITCH], not-a-number counts as 1.
  void SetPitch(float pitch);
  float Pitch() const { return _pitch; }
  void SetLoop(bool loop);
  bool Loop() const { return _loop; }

  // From the start of the clip, also when it was already playing or paused.
  void Play();
  void Pause();
  void UnPause();
  void Stop();

  bool IsPlaying() const;
  bool IsPaused() const;
  // Seconds into the clip; 0 when stopped.
  float Time() const;

  // A player switched off falls silent, as a muted speaker would.
  void OnDisable() override { Stop(); }

 private:
  // The voice in the current backend, made (and given this player's settings) on first use there.
  AudioBackend* Voice();
  AudioBackend* VoiceIfMade() const;

  std::shared_ptr<const AudioClip> _clip;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  AudioSourceId _source = 0;
  uint64_t _sourceGeneration = 0;
};

}  // namespace Platform
