/*
 * Converts between raw PCM bytes and floats, putting the low byte of a 16-bit sample first in both
 * directions so the host's byte order does not matter.
 */
#include "platform/audio/PcmData.h"

#include <algorithm>
#include <cmath>

namespace Platform {

float PcmData::SampleAt(size_t frame, int channel) const {
  const size_t at = frame * BytesPerFrame() + static_cast<size_t>(channel) * static_cast<size_t>(bitsPerSample / 8);
  if (bitsPerSample == 8) return (static_cast<float>(bytes[at]) - 128.0f) / 128.0f;
  // The cast to int16_t brings the sign back: bytes 0x00 0x80 form 0x8000, which becomes -32768
  // and then -1.0.
  const auto value = static_cast<int16_t>(static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
  return static_cast<float>(value) / 32768.0f;
}

PcmData PcmData::FromFloatMono(const std::vector<float>& samples, int sampleRate) {
  PcmData pcm;
  pcm.channels = 1;
  pcm.sampleRate = sampleRate;
  pcm.bitsPerSample = 16;
  pcm.bytes.resize(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    // A NaN would pass through std::clamp and give lround no defined result, so non-finite samples
    // become silence first.
    const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    const auto value = static_cast<int16_t>(std::lround(s * 32767.0f));
    pcm.bytes[2 * i] = static_cast<uint8_t>(static_cast<uint16_t>(value) & 0xFF);
    pcm.bytes[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
  }
  return pcm;
}

}  // namespace Platform
