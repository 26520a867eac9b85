/*
 * Keeps clip, volume, pitch and loop in the player and makes a backend voice only on Play. Setters
 * store their value and forward it when a voice exists; Voice copies all of them into a new one.
 * After the backend is replaced the old handle no longer matches, so the player reports that it is
 * not playing until the next Play makes another voice.
 */
#include "platform/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"

namespace Platform {

AudioPlayer::~AudioPlayer() {
  if (AudioBackend* backend = VoiceIfMade()) backend->DestroySource(_source);
}

AudioBackend* AudioPlayer::VoiceIfMade() const { return _source ? Audio::BackendOf(_sourceGeneration) : nullptr; }

AudioBackend* AudioPlayer::Voice() {
  if (AudioBackend* backend = VoiceIfMade()) return backend;
  // Backend comes before Generation here, because it may create a backend and change the number
  // that is stored with the voice.
  AudioBackend& backend = Audio::Backend();
  _source = backend.CreateSource();
  _sourceGeneration = Audio::Generation();
  backend.SetVolume(_source, _volume);
  backend.SetPitch(_source, _pitch);
  backend.SetLoop(_source, _loop);
  backend.SetBuffer(_source, _clip ? _clip->BufferInCurrentBackend() : 0);
  return &backend;
}

void AudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
  _clip = std::move(clip);
  // Without a voice yet there is nothing to stop; the clip is handed over when the voice is made.
  if (AudioBackend* backend = VoiceIfMade()) backend->SetBuffer(_source, _clip ? _clip->BufferInCurrentBackend() : 0);
}

void AudioPlayer::SetVolume(float volume) {
  _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (AudioBackend* backend = VoiceIfMade()) backend->SetVolume(_source, _volume);
}

void AudioPlayer::SetPitch(float pitch) {
  _pitch = std::isfinite(pitch) ? std::clamp(pitch, MIN_PITCH, MAX_PITCH) : 1.0f;
  if (AudioBackend* backend = VoiceIfMade()) backend->SetPitch(_source, _pitch);
}

void AudioPlayer::SetLoop(bool loop) {
  _loop = loop;
  if (AudioBackend* backend = VoiceIfMade()) backend->SetLoop(_source, _loop);
}

void AudioPlayer::Play() {
  if (!_clip) return;
  // Voice may assign _source, so it has to run before the argument is read. C++17 and later
  // guarantee that order for this expression.
  Voice()->Play(_source);
}

void AudioPlayer::Pause() {
  if (AudioBackend* backend = VoiceIfMade()) backend->Pause(_source);
}

void AudioPlayer::UnPause() {
  if (AudioBackend* backend = VoiceIfMade()) backend->Resume(_source);
}

void AudioPlayer::Stop() {
  if (AudioBackend* backend = VoiceIfMade()) backend->Stop(_source);
}

bool AudioPlayer::IsPlaying() const {
  AudioBackend* backend = VoiceIfMade();
  return backend && backend->IsPlaying(_source);
}

bool AudioPlayer::IsPaused() const {
  AudioBackend* backend = VoiceIfMade();
  return backend && backend->IsPaused(_source);
}

float AudioPlayer::Time() const {
  AudioBackend* backend = VoiceIfMade();
  return backend ? backend->Time(_source) : 0.0f;
}

}  // namespace Platform
