#pragma once
// Ogg Vorbis reading for the long clips (the music): a tenth of the WAV's size on disk, decoded once
// at load into the same PCM the mixer takes. Damaged or oversized files are refused with a reason.
#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/PcmData.h"

namespace Platform::OggVorbisFile {

// A clip longer than this (per channel, at its rate) is refused rather than decoded.
constexpr double MAX_SECONDS = 600.0;

// Fills out with 16-bit samples (one or two channels) from the bytes of a whole file. On failure
// returns false and error says what is wrong.
bool Decode(std::span<const uint8_t> bytes, PcmData& out, std::string& error);

}  // namespace Platform::OggVorbisFile
