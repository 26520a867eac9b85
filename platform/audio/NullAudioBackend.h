#pragma once
// The output of runs without a sound device, and of every headless run: voices keep their clocks and
// nothing is mixed.
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/PlaybackClock.h"

namespace Platform {

class NullAudioBackend final : public AudioBackend {
 public:
  std::string_view Name() const override { return "silent"; }
  bool IsSilent() const override { return true; }

  AudioBufferId CreateBuffer(const PcmData& pcm) override;
  void DestroyBuffer(AudioBufferId buffer) override;

  AudioSourceId CreateSource() override;
  void DestroySource(AudioSourceId source) override;
  void SetBuffer(AudioSourceId source, AudioBufferId buffer) override;
  void SetVolume(AudioSourceId source, float volume) override { (void)source, (void)volume; }
  void SetPitch(AudioSourceId source, float pitch) override;
  void SetLoop(AudioSourceId source, bool loop) override;
  void Play(AudioSourceId source) override;
  void Pause(AudioSourceId source) override;
  void Resume(AudioSourceId source) override;
  void Stop(AudioSourceId source) override;
  bool IsPlaying(AudioSourceId source) const override;
  bool IsPaused(AudioSourceId source) const override;
  float Time(AudioSourceId source) const override;

  void SetMasterVolume(float volume) override { (void)volume; }
  void SetPaused(bool paused) override { _paused = paused; }
  void Update(float deltaTime) override;

 private:
  struct Voice {
    bool live = false;
    PlaybackClock clock;
  };
  Voice* Find(AudioSourceId source);
  const Voice* Find(AudioSourceId source) const;

  std::vector<float> _bufferLengths;  // by id - 1; negative once destroyed
  std::vector<Voice> _voices;         // by id - 1; slots are reused
  bool _paused = false;
};

}  // namespace Platform
