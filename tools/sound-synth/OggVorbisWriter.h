#pragma once
// The music as Ogg Vorbis: a tenth of the WAV's size, decoded by the game at load.
#include <filesystem>
#include <string>
#include <vector>

namespace SoundSynth {

// Mono samples in [-1, 1] at sampleRate, encoded at a fixed quality with a fixed stream serial, so
// the same samples make the same file on every run. False with error set when it cannot be written.
bool WriteOggVorbis(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate,
                    std::string& error);

}  // namespace SoundSynth
