#pragma once
// One pooled voice of the sound manager: the audio player it drives, which clip id it was taken
// for, and its own clock of scaled time, which decides fades and when the voice goes back to the
// pool. A Sound made without an audio player is the silent stand-in handed out while sound is
// switched off: every operation on it does nothing.
#include <memory>

#include "platform/audio/AudioPlayer.h"
#include "platform/core/Ref.h"

namespace Platform {
class AudioClip;
}

namespace Vorn {

class Sound {
 public:
  // Extra time after a one-shot clip's length before its voice is reused, so that a tail the
  // mixer is still playing is never cut by the next sound.
  // NOLINTNEXTLINE(readability-identifier-naming): the name the game's design gives it
  static constexpr float PoolRecycleDelta = 1.0f;

  Sound() = default;
  explicit Sound(Platform::AudioPlayer* source) : _source(source) {}
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  bool Used() const { return _used; }
  int Id() const { return _id; }
  double StartTime() const { return _startTime; }
  bool HasSource() const { return _source.IsAlive(); }
  Platform::AudioPlayer* Source() const { return _source.Get(); }
  bool IsPlaying() const { return _isPlaying; }
  bool Loop() const { return _loop; }
  float TargetVolume() const { return _targetVolume; }
  double PlayTotalTime() const { return _playTotalTime; }

  // Taken for clip id at game time `time`; not yet playing.
  void OnInitialize(int id, std::shared_ptr<const Platform::AudioClip> clip, double time);
  // Once per frame while taken, with the frame's scaled time.
  void OnUpdate(float deltaTime);
  // Starts the clip. volume is clamped to [0, 1]; with fadeTime > 0 it rises from 0 over that time.
  void Play(bool loop, float volume, float pitch, float fadeTime);
  // Fades out over fadeOutTime and then goes back to the pool; at once when fadeOutTime <= 0.
  void Stop(float fadeOutTime);
  void Pause();
  void Unpause();
  // Silences the player and returns the voice to the pool.
  void Release();

 private:
  void SetVolume(float volume);

  Platform::Ref<Platform::AudioPlayer> _source;
  bool _used = false;
  int _id = 0;
  double _startTime = 0.0;
  double _playTotalTime = 0.0;
  float _clipLength = 0.0f;
  bool _isPlaying = false;
  bool _loop = false;
  float _targetVolume = 0.0f;
  float _fadeInTimer = 0.0f;
  float _fadeInTimeLength = 0.0f;
  float _fadeOutTimer = 0.0f;
  float _fadeOutTimeLength = 0.0f;
};

}  // namespace Vorn
