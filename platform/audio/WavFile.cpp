/*
 * Converts between WAV bytes and PcmData. Decode walks the chunks of a file held in memory, has
 * ReadFormat check the fmt chunk and copies the whole frames of the data chunk; out is written
 * after the last check, so a failure leaves it as it was. Encode builds a header and appends the
 * samples, and Write stores that result on disk. The readers U16, U32 and Tag do no bounds check,
 * so their callers test the size first.
 */
#include "platform/audio/WavFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>

namespace Platform::WavFile {
namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int MAX_SAMPLE_RATE = 384000;
// The tail of every KSDATAFORMAT_SUBTYPE GUID; the first two bytes carry the plain format tag.
constexpr std::array<uint8_t, 14> SUBTYPE_TAIL{0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                               0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t U16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) {
  return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char c, uint8_t v) { return static_cast<uint8_t>(c) == v; });
}

struct Format {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
};

bool ReadFormat(std::span<const uint8_t> chunk, Format& f, std::string& error) {
  if (chunk.size() < 16) {
    error = fmt::format("fmt chunk is {} bytes, at least 16 expected", chunk.size());
    return false;
  }
  uint16_t tag = U16(chunk, 0);
  f.channels = U16(chunk, 2);
  // Capped before the cast, because a larger value would turn negative as an int. The capped rate
  // still fails the range check below.
  f.sampleRate = static_cast<int>(std::min<uint32_t>(U32(chunk, 4), 0x7FFFFFFF));
  f.blockAlign = U16(chunk, 12);
  f.bitsPerSample = U16(chunk, 14);
  if (tag == FORMAT_EXTENSIBLE) {
    // The long form has 16 basic bytes, a 2-byte extension size at offset 16 and a 22-byte
    // extension, 40 in all. Without this test the reads at 24 and 26 could leave the chunk.
    if (chunk.size() < 40 || U16(chunk, 16) < 22) {
      error = "extensible fmt chunk is cut short";
      return false;
    }
    const uint16_t subtype = U16(chunk, 24);
    if (!std::equal(SUBTYPE_TAIL.begin(), SUBTYPE_TAIL.end(), chunk.begin() + 26)) {
      error = "extensible fmt chunk names an unknown sub-format";
      return false;
    }
    // From here the long form goes through the same checks as the short one.
    tag = subtype;
  }
  if (tag != FORMAT_PCM) {
    error = fmt::format("sample format {} is not plain PCM", tag);
    return false;
  }
  if (f.channels != 1 && f.channels != 2) {
    error = fmt::format("{} channels, mono or stereo expected", f.channels);
    return false;
  }
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) {
    error = fmt::format("{} bits per sample, 8 or 16 expected", f.bitsPerSample);
    return false;
  }
  if (f.sampleRate <= 0 || f.sampleRate > MAX_SAMPLE_RATE) {
    error = fmt::format("sample rate {} is out of range", f.sampleRate);
    return false;
  }
  // Stereo at 16 bits must give 2 * 16 / 8 = 4. With the checks above this also proves the block
  // size is not zero, which Decode relies on when it divides by it.
  if (f.blockAlign != f.channels * f.bitsPerSample / 8) {
    error =
        fmt::format("block size {} does not match {} channels of {} bits", f.blockAlign, f.channels, f.bitsPerSample);
    return false;
  }
  return true;
}

void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x & 0xFF));
  v.push_back(static_cast<uint8_t>((x >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}
// The array reference takes four-character literals; their closing zero is not written.
void PutTag(std::vector<uint8_t>& v, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

bool Decode(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
  if (bytes.size() < 12) {
    error = fmt::format("{} bytes is too short for a RIFF header", bytes.size());
    return false;
  }
  if (!Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  // The RIFF size is often wrong in files from careless writers; the chunks themselves are checked.
  std::optional<Format> format;
  // A view into the caller's bytes, copied at the very end. The optional tells an empty data chunk
  // from a missing one, which get different errors.
  std::optional<std::span<const uint8_t>> data;
  size_t at = 12;
  // Eight bytes are the chunk's tag and size. The walk ends once both chunks are found, in either
  // order, so whatever follows them is not checked.
  while (at + 8 <= bytes.size() && !(format && data)) {
    const uint32_t size = U32(bytes, at + 4);
    const size_t body = at + 8;
    // Compared by subtraction, which cannot wrap since the loop condition keeps body within the
    // file; adding size to body could overflow where size_t has 32 bits.
    if (size > bytes.size() - body) {
      error =
          fmt::format("{} chunk at byte {} runs past the end of the file ({} bytes declared, {} left)",
                      std::string(reinterpret_cast<const char*>(bytes.data() + at), 4), at, size, bytes.size() - body);
      return false;
    }
    const auto chunk = bytes.subspan(body, size);
    if (Tag(bytes, at, "fmt ") && !format) {
      Format f;
      if (!ReadFormat(chunk, f, error)) return false;
      format = f;
    } else if (Tag(bytes, at, "data") && !data) {
      data = chunk;
    }
    // A 5-byte chunk whose body starts at 44 puts the next header at 44 + 5 + 1 = 50. Unknown
    // chunks are skipped by this same step.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  if (!format) {
    error = "no fmt chunk";
    return false;
  }
  if (!data) {
    error = "no data chunk";
    return false;
  }
  const size_t frameBytes = static_cast<size_t>(format->blockAlign);
  // With 4-byte frames, 10 bytes of data give 10 / 4 * 4 = 8 usable bytes.
  const size_t usable = data->size() / frameBytes * frameBytes;  // a trailing partial frame is dropped
  if (usable == 0) {
    error = "the data chunk holds no samples";
    return false;
  }
  out.channels = format->channels;
  out.sampleRate = format->sampleRate;
  out.bitsPerSample = format->bitsPerSample;
  out.bytes.assign(data->begin(), data->begin() + static_cast<std::ptrdiff_t>(usable));
  return true;
}

std::vector<uint8_t> Encode(const PcmData& pcm) {
  const auto dataSize = static_cast<uint32_t>(pcm.bytes.size());
  const auto blockAlign = static_cast<uint32_t>(pcm.BytesPerFrame());
  std::vector<uint8_t> v;
  v.reserve(44 + pcm.bytes.size() + 1);
  PutTag(v, "RIFF");
  // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36. It counts the padding
  // byte, while the data chunk's own size does not.
  Put32(v, 36 + dataSize + (dataSize & 1));
  PutTag(v, "WAVE");
  PutTag(v, "fmt ");
  Put32(v, 16);
  Put16(v, FORMAT_PCM);
  Put16(v, static_cast<uint32_t>(pcm.channels));
  Put32(v, static_cast<uint32_t>(pcm.sampleRate));
  // Bytes per second: 44100 Hz with 4-byte frames gives 176400.
  Put32(v, static_cast<uint32_t>(pcm.sampleRate) * blockAlign);
  Put16(v, blockAlign);
  Put16(v, static_cast<uint32_t>(pcm.bitsPerSample));
  PutTag(v, "data");
  Put32(v, dataSize);
  v.insert(v.end(), pcm.bytes.begin(), pcm.bytes.end());
  if (dataSize & 1) v.push_back(0);
  return v;
}

bool Write(const std::filesystem::path& path, const PcmData& pcm, std::string& error) {
  const std::vector<uint8_t> bytes = Encode(pcm);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that did not open skips the write above and is reported here as well.
  if (!file) {
    error = fmt::format("could not write {}", path.string());
    return false;
  }
  return true;
}

}  // namespace Platform::WavFile
