/*
 * Decodes a whole Ogg Vorbis file in memory to 16-bit interleaved PCM, one chunk at a time. The
 * stream is opened, its channel count and rate are checked, and samples are appended until the
 * decoder returns none. The result grows in a local PcmData that is moved to the caller only at
 * the end, so a refused file leaves out unchanged.
 */
#include "platform/audio/OggVorbisFile.h"

#include <fmt/format.h>

#include <climits>
#include <cstring>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Platform::OggVorbisFile {
namespace {
struct CloseVorbis {
  void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
constexpr int CHUNK_FRAMES = 4096;
}  // namespace

bool Decode(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
  // The decoder takes the size as an int, so a larger span could not be passed on whole.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = bytes.empty() ? "the file is empty" : "the file is too large";
    return false;
  }
  int code = 0;
  std::unique_ptr<stb_vorbis, CloseVorbis> vorbis(
      stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr));
  if (!vorbis) {
    error = fmt::format("not an Ogg Vorbis stream (decoder error {})", code);
    return false;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  if (info.channels < 1 || info.channels > 2 || info.sample_rate < 1000 || info.sample_rate > 192000) {
    error = fmt::format("{} channels at {} Hz; one or two channels expected", info.channels, info.sample_rate);
    return false;
  }
  // At 44100 Hz the limit is 600 * 44100 = 26460000 frames, whatever the channel count.
  const size_t maxFrames = static_cast<size_t>(MAX_SECONDS * info.sample_rate);
  PcmData pcm;
  pcm.channels = info.channels;
  pcm.sampleRate = static_cast<int>(info.sample_rate);
  pcm.bitsPerSample = 16;
  const size_t frameBytes = pcm.BytesPerFrame();
  // The length the last page claims is only a hint for the buffer; the decoded frames are what count.
  const unsigned claimed = stb_vorbis_stream_length_in_samples(vorbis.get());
  if (claimed > 0 && claimed <= maxFrames) pcm.bytes.reserve(claimed * frameBytes);
  // Room for two channels: the call takes its limit in shorts but returns frames, so stereo fills
  // up to 8192 shorts and mono up to 4096.
  short chunk[CHUNK_FRAMES * 2];
  for (;;) {
    const int frames =
        stb_vorbis_get_samples_short_interleaved(vorbis.get(), info.channels, chunk, CHUNK_FRAMES * info.channels);
    if (frames <= 0) break;
    if (pcm.FrameCount() + static_cast<size_t>(frames) > maxFrames) {
      error = fmt::format("longer than {} seconds", MAX_SECONDS);
      return false;
    }
    // The mixer takes little-endian 16-bit samples, which is what every target of the game stores.
    const size_t at = pcm.bytes.size();
    pcm.bytes.resize(at + static_cast<size_t>(frames) * frameBytes);
    std::memcpy(pcm.bytes.data() + at, chunk, static_cast<size_t>(frames) * frameBytes);
  }
  // An error counts only when nothing was decoded; samples that came before it are kept.
  if (stb_vorbis_get_error(vorbis.get()) != VORBIS__no_error && pcm.bytes.empty()) {
    error = fmt::format("a damaged Ogg Vorbis stream (decoder error {})", stb_vorbis_get_error(vorbis.get()));
    return false;
  }
  if (pcm.bytes.empty()) {
    error = "the stream holds no samples";
    return false;
  }
  out = std::move(pcm);
  return true;
}

}  // namespace Platform::OggVorbisFile
