#pragma once
// Small clips made in code, so each test states the exact length and format it depends on.
#include <cmath>
#include <vector>

#include "platform/audio/PcmData.h"

namespace AudioTest {

inline Platform::PcmData Tone(double seconds, int sampleRate = 8000, double hz = 440.0, float level = 0.5f) {
  std::vector<float> s(static_cast<size_t>(seconds * sampleRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = level * static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / sampleRate));
  return Platform::PcmData::FromFloatMono(s, sampleRate);
}

}  // namespace AudioTest
