#include "vorn/sound/Sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace Vorn {
namespace {
float NonNegative(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

void Sound::OnInitialize(int id, std::shared_ptr<const Platform::AudioClip> clip, double time) {
  _used = true;
  _id = id;
  _startTime = time;
  _playTotalTime = 0.0;
  _clipLength = clip ? clip->Length() : 0.0f;
  _isPlaying = false;
  // A voice can come back to the pool in the middle of a fade-out (a one-shot clip that ended
  // first); that fade must not carry over and cut the next sound short.
  _fadeInTimer = _fadeInTimeLength = 0.0f;
  _fadeOutTimer = _fadeOutTimeLength = 0.0f;
  if (Platform::AudioPlayer* source = _source.Get()) source->SetClip(std::move(clip));
}

void Sound::SetVolume(float volume) {
  if (Platform::AudioPlayer* source = _source.Get()) source->SetVolume(volume);
}

void Sound::Play(bool loop, float volume, float pitch, float fadeTime) {
  Platform::AudioPlayer* source = _source.Get();
  if (!source) return;
  fadeTime = NonNegative(fadeTime);
  _loop = loop;
  _targetVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  source->SetLoop(loop);
  source->SetVolume(fadeTime > 0.0f ? 0.0f : _targetVolume);
  source->SetPitch(pitch);
  _fadeInTimer = _fadeInTimeLength = fadeTime;
  source->Play();
  _isPlaying = true;
}

void Sound::OnUpdate(float deltaTime) {
  if (!HasSource()) return;
  if (_isPlaying) {
    _playTotalTime += deltaTime;
    if (_fadeInTimer > 0.0f) {
      _fadeInTimer = std::max(0.0f, _fadeInTimer - deltaTime);
      SetVolume(_targetVolume * (_fadeInTimeLength - _fadeInTimer) / _fadeInTimeLength);
    }
    if (_fadeOutTimer > 0.0f) {
      _fadeOutTimer = std::max(0.0f, _fadeOutTimer - deltaTime);
      SetVolume(_targetVolume * _fadeOutTimer / _fadeOutTimeLength);
      if (_fadeOutTimer <= 0.0f) {
        Release();
        return;
      }
    }
  }
  if (!_loop && _playTotalTime >= static_cast<double>(_clipLength) + PoolRecycleDelta) Release();
}

void Sound::Stop(float fadeOutTime) {
  if (!HasSource()) return;
  fadeOutTime = NonNegative(fadeOutTime);
  // A fade only runs while the voice plays: one that is paused would stay taken for good, so it
  // goes back to the pool at once (there is nothing audible to fade).
  if (fadeOutTime <= 0.0f || !_isPlaying || !_used) {
    Release();
    return;
  }
  _fadeOutTimer = _fadeOutTimeLength = fadeOutTime;
}

void Sound::Pause() {
  Platform::AudioPlayer* source = _source.Get();
  if (!source) return;
  source->Pause();
  _isPlaying = false;
}

void Sound::Unpause() {
  Platform::AudioPlayer* source = _source.Get();
  if (!source || !_used) return;
  source->UnPause();
  _isPlaying = true;
}

void Sound::Release() {
  if (Platform::AudioPlayer* source = _source.Get()) {
    source->Stop();
    source->SetClip(nullptr);
  } else {
    return;
  }
  _isPlaying = false;
  _used = false;
  _fadeOutTimer = 0.0f;
}

}  // namespace Vorn
