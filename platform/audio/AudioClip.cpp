/*
 * Finds and decodes a sound file into samples, checks their format and uploads them to the audio
 * backend when a buffer is first asked for. The clip keeps the samples and remembers which backend
 * generation its buffer belongs to, so it can upload again after the backend is replaced. Load
 * does not cache: each successful call decodes the file and returns a new clip.
 */
#include "platform/audio/AudioClip.h"

#include <set>

#include "platform/audio/Audio.h"
#include "platform/audio/OggVorbisFile.h"
#include "platform/audio/WavFile.h"
#include "platform/device/Log.h"
#include "platform/resources/Resources.h"

namespace Platform {
namespace {

// A clip the game asks for every time an enemy is hit must not fill the log: one line per path.
bool FirstReport(std::string_view resourcePath) {
  static std::set<std::string, std::less<>> reported;
  if (reported.find(resourcePath) != reported.end()) return false;
  reported.emplace(resourcePath);
  return true;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) {
  // Short effects are WAV; long clips (the music) are Ogg Vorbis, a tenth of the size.
  std::string_view kind = "wav";
  auto file = Resources::FindFile(resourcePath, kind);
  // The assignment inside the call matters: kind also picks the extension to read and the decoder
  // below.
  if (!file) file = Resources::FindFile(resourcePath, kind = "ogg");
  if (!file) {
    if (FirstReport(resourcePath))
      Log::Warningf("Sound clip \"{}\" is missing: no {}.wav or .ogg in the asset folders; it will not play.",
                    resourcePath, resourcePath);
    return nullptr;
  }
  const auto bytes = Resources::LoadBytes(resourcePath, kind);
  PcmData pcm;
  // This text stands when no bytes arrive, because then neither decoder runs to set its own.
  std::string error = "the file could not be read";
  const bool decoded =
      bytes && (kind == "wav" ? WavFile::Decode(*bytes, pcm, error) : OggVorbisFile::Decode(*bytes, pcm, error));
  if (!decoded) {
    if (FirstReport(resourcePath))
      Log::Warningf("Sound clip \"{}\" ({}) is damaged: {}; it will not play.", resourcePath, file->string(), error);
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::string(resourcePath), std::move(pcm));
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm(std::string name, PcmData pcm) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcm));
}

AudioClip::AudioClip(std::string name, PcmData pcm) : _name(std::move(name)), _pcm(std::move(pcm)) {
  const bool playable = (_pcm.channels == 1 || _pcm.channels == 2) &&
                        (_pcm.bitsPerSample == 8 || _pcm.bitsPerSample == 16) && _pcm.sampleRate > 0;
  if (!playable) {
    Log::Warningf("Sound clip \"{}\" has {} channels of {} bits at {} Hz, which no device plays; it is silent.", _name,
                  _pcm.channels, _pcm.bitsPerSample, _pcm.sampleRate);
    _pcm = PcmData{};
  }
  // For example, 10 bytes of 16-bit stereo, at 4 bytes a frame, are cut to 8.
  _pcm.bytes.resize(_pcm.FrameCount() * _pcm.BytesPerFrame());  // whole frames only
  _length = static_cast<float>(_pcm.Length());
}

AudioClip::~AudioClip() {
  // The buffer is released only if the backend that made it is still the current one; otherwise
  // the handle is simply dropped.
  if (AudioBackend* backend = Audio::BackendOf(_bufferGeneration); backend && _buffer) backend->DestroyBuffer(_buffer);
}

AudioBufferId AudioClip::BufferInCurrentBackend() const {
  // Backend() has to come before Generation(), since it may create a backend and raise the number.
  // In the other order the clip would store the old number and upload again on the next call.
  AudioBackend& backend = Audio::Backend();
  const uint64_t generation = Audio::Generation();
  // A buffer id of 0 means none, so if CreateBuffer returns 0 the next call tries again.
  if (_buffer == 0 || _bufferGeneration != generation) {
    _buffer = backend.CreateBuffer(_pcm);
    _bufferGeneration = generation;
  }
  return _buffer;
}

}  // namespace Platform
