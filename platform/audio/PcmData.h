#pragma once
// Decoded sound samples as they sit in a WAV file: interleaved frames of 8-bit unsigned or 16-bit
// signed little-endian samples, one or two channels. This is also the layout the mixer takes, so a
// clip goes from file to device without conversion.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

struct PcmData {
  int channels = 1;
  int sampleRate = 44100;
  int bitsPerSample = 16;
  std::vector<uint8_t> bytes;

  size_t BytesPerFrame() const { return static_cast<size_t>(channels) * static_cast<size_t>(bitsPerSample / 8); }
  size_t FrameCount() const { return BytesPerFrame() == 0 ? 0 : bytes.size() / BytesPerFrame(); }
  // Length in seconds at normal pitch.
  double Length() const { return sampleRate <= 0 ? 0.0 : static_cast<double>(FrameCount()) / sampleRate; }

  // Sample of one channel at one frame, scaled to [-1, 1). No bounds check beyond the caller's.
  float SampleAt(size_t frame, int channel) const;

  // Mono 16-bit samples from floats in [-1, 1]; values outside are clamped, not wrapped.
  static PcmData FromFloatMono(const std::vector<float>& samples, int sampleRate);
};

}  // namespace Platform
