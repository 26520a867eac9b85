#pragma once
// Sound through OpenAL Soft: one OpenAL buffer per clip, one OpenAL source per player. All voices
// are flat (relative to the listener, at its position): the game's sounds are not placed in space.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/PlaybackClock.h"

namespace Platform {

class OpenAlAudioBackend final : public AudioBackend {
 public:
  // Opens the default output device; nothing (and why, in error) when there is none.
  static std::unique_ptr<OpenAlAudioBackend> Open(std::string& error);
  ~OpenAlAudioBackend() override;

  std::string_view Name() const override { return _deviceName; }
  bool IsSilent() const override { return false; }

  AudioBufferId CreateBuffer(const PcmData& pcm) override;
  void DestroyBuffer(AudioBufferId buffer) override;

  AudioSourceId CreateSource() override;
  void DestroySource(AudioSourceId source) override;
  void SetBuffer(AudioSourceId source, AudioBufferId buffer) override;
  void SetVolume(AudioSourceId source, float volume) override;
  void SetPitch(AudioSourceId source, float pitch) override;
  void SetLoop(AudioSourceId source, bool loop) override;
  void Play(AudioSourceId source) override;
  void Pause(AudioSourceId source) override;
  void Resume(AudioSourceId source) override;
  void Stop(AudioSourceId source) override;
  bool IsPlaying(AudioSourceId source) const override;
  bool IsPaused(AudioSourceId source) const override;
  float Time(AudioSourceId source) const override;

  void SetMasterVolume(float volume) override;
  void SetPaused(bool paused) override;
  void Update(float deltaTime) override;

 private:
  struct Device;
  struct Buffer {
    unsigned int al = 0;   // 0: the upload failed, the clip plays on the clock only
    float length = -1.0f;  // negative: the slot is free
  };
  // A voice the library had no source left for still keeps time, silently.
  struct Voice {
    bool live = false;
    unsigned int al = 0;
    PlaybackClock clock;
  };

  explicit OpenAlAudioBackend(std::unique_ptr<Device> device, std::string name);
  Voice* Find(AudioSourceId source);
  const Voice* Find(AudioSourceId source) const;

  std::unique_ptr<Device> _device;
  std::string _deviceName;
  std::vector<Buffer> _buffers;
  std::vector<Voice> _voices;
  bool _paused = false;
  bool _warnedNoSources = false;
};

}  // namespace Platform
