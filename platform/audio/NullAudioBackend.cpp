/*
 * Stands in for a sound device by keeping time only: a buffer is reduced to its length in seconds
 * and a voice to a clock that Update moves forward. Ids are the slot index plus one, which leaves
 * 0 free to mean none, and freed slots are used again before the vectors grow. Calls with an
 * unknown or destroyed id change nothing and read as false or 0.
 */
#include "platform/audio/NullAudioBackend.h"

namespace Platform {

AudioBufferId NullAudioBackend::CreateBuffer(const PcmData& pcm) {
  for (size_t i = 0; i < _bufferLengths.size(); ++i) {
    // Only a negative length marks a free slot; an empty clip has length 0 and stays in use. With
    // three buffers and the second destroyed, the next one gets id 2 again.
    if (_bufferLengths[i] < 0.0f) {
      _bufferLengths[i] = static_cast<float>(pcm.Length());
      return static_cast<AudioBufferId>(i + 1);
    }
  }
  _bufferLengths.push_back(static_cast<float>(pcm.Length()));
  return static_cast<AudioBufferId>(_bufferLengths.size());
}

void NullAudioBackend::DestroyBuffer(AudioBufferId buffer) {
  if (buffer >= 1 && buffer <= _bufferLengths.size()) _bufferLengths[buffer - 1] = -1.0f;
}

AudioSourceId NullAudioBackend::CreateSource() {
  for (size_t i = 0; i < _voices.size(); ++i) {
    if (!_voices[i].live) {
      // The fresh clock keeps the previous owner's state out of the reused slot.
      _voices[i] = Voice{true, {}};
      return static_cast<AudioSourceId>(i + 1);
    }
  }
  _voices.push_back(Voice{true, {}});
  return static_cast<AudioSourceId>(_voices.size());
}

void NullAudioBackend::DestroySource(AudioSourceId source) {
  if (Voice* v = Find(source)) *v = Voice{};
}

NullAudioBackend::Voice* NullAudioBackend::Find(AudioSourceId source) {
  // The test for 0 must come first, as source - 1 would wrap around. The returned pointer holds
  // only until CreateSource grows the vector.
  if (source < 1 || source > _voices.size() || !_voices[source - 1].live) return nullptr;
  return &_voices[source - 1];
}

const NullAudioBackend::Voice* NullAudioBackend::Find(AudioSourceId source) const {
  return const_cast<NullAudioBackend*>(this)->Find(source);
}

void NullAudioBackend::SetBuffer(AudioSourceId source, AudioBufferId buffer) {
  Voice* v = Find(source);
  if (!v) return;
  const bool known = buffer >= 1 && buffer <= _bufferLengths.size() && _bufferLengths[buffer - 1] >= 0.0f;
  // An unknown buffer, 0 included, gives the voice a length of 0.
  v->clock.SetLength(known ? _bufferLengths[buffer - 1] : 0.0f);
}

void NullAudioBackend::SetPitch(AudioSourceId source, float pitch) {
  if (Voice* v = Find(source)) v->clock.SetPitch(pitch);
}
void NullAudioBackend::SetLoop(AudioSourceId source, bool loop) {
  if (Voice* v = Find(source)) v->clock.SetLoop(loop);
}
void NullAudioBackend::Play(AudioSourceId source) {
  if (Voice* v = Find(source)) v->clock.Play();
}
void NullAudioBackend::Pause(AudioSourceId source) {
  if (Voice* v = Find(source)) v->clock.Pause();
}
void NullAudioBackend::Resume(AudioSourceId source) {
  if (Voice* v = Find(source)) v->clock.Resume();
}
void NullAudioBackend::Stop(AudioSourceId source) {
  if (Voice* v = Find(source)) v->clock.Stop();
}
bool NullAudioBackend::IsPlaying(AudioSourceId source) const {
  const Voice* v = Find(source);
  return v && v->clock.IsPlaying();
}
bool NullAudioBackend::IsPaused(AudioSourceId source) const {
  const Voice* v = Find(source);
  return v && v->clock.GetState() == PlaybackClock::State::Paused;
}
float NullAudioBackend::Time(AudioSourceId source) const {
  const Voice* v = Find(source);
  return v ? v->clock.Time() : 0.0f;
}

void NullAudioBackend::Update(float deltaTime) {
  // Clocks merely stop advancing, so each voice keeps its own state and goes on from the same
  // position afterwards.
  if (_paused) return;
  for (Voice& v : _voices)
    if (v.live) v.clock.Advance(deltaTime);
}

}  // namespace Platform
