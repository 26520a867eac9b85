#pragma once
// A sound loaded by resource path ("Common/SE/SE007" is assets/Common/SE/SE007.wav). The samples stay
// with the clip; each backend gets its own copy the first time a player uses the clip there.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/PcmData.h"

namespace Platform {

class AudioClip {
 public:
  // Nothing when the file is missing or damaged. Each such path is reported once per run with a
  // warning that names it; asking again looks for the file again (it may have been added).
  static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
  // A clip from samples made in code (tests, tools).
  static std::shared_ptr<const AudioClip> FromPcm(std::string name, PcmData pcm);

  AudioClip(std::string name, PcmData pcm);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return _name; }
  // Seconds at normal pitch.
  float Length() const { return _length; }
  int Channels() const { return _pcm.channels; }
  int Frequency() const { return _pcm.sampleRate; }
  size_t FrameCount() const { return _pcm.FrameCount(); }
  const PcmData& Pcm() const { return _pcm; }

  // This clip's buffer in the current backend, uploaded on first use there.
  AudioBufferId BufferInCurrentBackend() const;

 private:
  std::string _name;
  PcmData _pcm;
  float _length = 0.0f;
  mutable AudioBufferId _buffer = 0;
  mutable uint64_t _bufferGeneration = 0;
};

}  // namespace Platform
