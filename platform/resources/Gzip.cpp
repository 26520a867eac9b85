#include "platform/resources/Gzip.h"

#include <stb_image.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

// stb_image_write defines its deflate with the PNG writer (StbImplementations.cpp) but declares it
// only there; this is its signature.
// NOLINTNEXTLINE(readability-identifier-naming): the library's own names
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace Platform::Gzip {
namespace {

constexpr unsigned char ID1 = 0x1f, ID2 = 0x8b, DEFLATE = 8;
constexpr size_t HEADER_BYTES = 10, TRAILER_BYTES = 8;
// stb's compressor: higher tries longer matches; 8 is close to the best it finds on our text.
constexpr int QUALITY = 8;

uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (const char ch : bytes) crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void PutLittle32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

uint32_t GetLittle32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return v;
}

}  // namespace

std::string Pack(std::string_view text) {
  int zlibBytes = 0;
  // stb writes a zlib stream: a 2-byte header, the raw deflate data, a 4-byte Adler-32. Gzip wants
  // the raw data between its own header and trailer.
  unsigned char* zlib = stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(text.data())),
                                           static_cast<int>(text.size()), &zlibBytes, QUALITY);
  std::string out;
  out.reserve(HEADER_BYTES + static_cast<size_t>(zlibBytes) + TRAILER_BYTES);
  const char header[HEADER_BYTES] = {static_cast<char>(ID1), static_cast<char>(ID2), DEFLATE, 0, 0, 0, 0, 0, 0,
                                     static_cast<char>(0xFF)};  // no flags, no time, unknown system
  out.append(header, HEADER_BYTES);
  if (text.empty() || !zlib || zlibBytes < 6)
    out.append("\x03\x00", 2);  // stb writes no block for no data: one empty final block
  else
    out.append(reinterpret_cast<const char*>(zlib) + 2, static_cast<size_t>(zlibBytes) - 6);
  std::free(zlib);  // stb allocates with malloc
  PutLittle32(out, Crc32(text));
  PutLittle32(out, static_cast<uint32_t>(text.size()));
  return out;
}

bool LooksPacked(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == ID1 &&
         static_cast<unsigned char>(bytes[1]) == ID2;
}

std::optional<std::string> Unpack(std::string_view bytes, std::string& error) {
  if (!LooksPacked(bytes) || bytes.size() < HEADER_BYTES + TRAILER_BYTES) {
    error = "not a gzip file";
    return std::nullopt;
  }
  if (static_cast<unsigned char>(bytes[2]) != DEFLATE || bytes[3] != 0) {
    // Names, comments and extra fields are never written here; a file with them was not made by us.
    error = "a gzip file with a method or header fields this reader does not take";
    return std::nullopt;
  }
  const size_t size = GetLittle32(bytes, bytes.size() - 4);
  if (size > MAX_UNPACKED_BYTES) {
    error = "a gzip file that claims more than 64 MiB unpacked";
    return std::nullopt;
  }
  std::string text(size + 1, '\0');  // one byte of room past the claim shows a stream that runs on
  // The trailer stays behind the stream: the decoder reads a few bytes ahead of the bits it uses,
  // and stops at the stream's last block by itself.
  const std::string_view data = bytes.substr(HEADER_BYTES);
  if (data.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = "a gzip file too large to read";
    return std::nullopt;
  }
  // Into a buffer of the claimed size: a stream that would write more fails instead of growing.
  const int written = stbi_zlib_decode_noheader_buffer(text.data(), static_cast<int>(text.size()), data.data(),
                                                       static_cast<int>(data.size()));
  if (written < 0 || static_cast<size_t>(written) != size) {
    error = "a damaged gzip stream (or one of another length than its trailer says)";
    return std::nullopt;
  }
  text.resize(size);
  if (Crc32(text) != GetLittle32(bytes, bytes.size() - TRAILER_BYTES)) {
    error = "a gzip file whose checksum does not match its contents";
    return std::nullopt;
  }
  return text;
}

}  // namespace Platform::Gzip
