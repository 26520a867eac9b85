#pragma once
// RIFF/WAVE reading and writing for the game's clips: uncompressed PCM, 8 or 16 bits, mono or
// stereo (also in the extensible header some writers use). Anything else is refused with a reason,
// never half-read: a damaged clip must not reach the mixer.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/PcmData.h"

namespace Platform::WavFile {

// Fills out from the bytes of a whole file. On failure returns false and error says what is wrong
// ("data chunk runs past the end of the file", "16 bits expected, file has 24", ...).
bool Decode(std::span<const uint8_t> bytes, PcmData& out, std::string& error);

// A canonical 44-byte header followed by the samples.
std::vector<uint8_t> Encode(const PcmData& pcm);
bool Write(const std::filesystem::path& path, const PcmData& pcm, std::string& error);

}  // namespace Platform::WavFile
