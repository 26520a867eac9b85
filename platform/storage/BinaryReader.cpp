/*
 * Decodes numbers, byte runs and strings from a FileStream in the order the caller asks for them.
 * Nothing in the data marks a value's type, so the reads must follow the order and widths of the
 * writes. All reads advance the one stream, whose position also goes into the error messages.
 */
#include "platform/storage/BinaryReader.h"

#include "platform/compat/BitCast.h"
#include "platform/storage/StreamError.h"
#include "platform/storage/Utf8.h"

namespace Platform {

void BinaryReader::Fail(const std::string& what) {
  throw StreamError(_stream.Path() + ": " + what + " at byte " + std::to_string(_stream.Position()));
}

uint8_t BinaryReader::ReadByte() {
  uint8_t v;
  _stream.ReadExact(&v, 1);
  return v;
}

std::vector<uint8_t> BinaryReader::ReadBytes(int64_t count) {
  // Must come before the cast to size_t, which would turn -1 into an enormous size.
  if (count < 0) Fail("negative byte count " + std::to_string(count));
  const int64_t left = _stream.Remaining();
  if (count > left) Fail("length " + std::to_string(count) + " exceeds the " + std::to_string(left) + " bytes left");
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  if (count > 0) _stream.ReadExact(bytes.data(), bytes.size());
  return bytes;
}

float BinaryReader::ReadFloat() { return Platform::Compat::BitCast<float>(ReadLittleEndian<uint32_t>()); }

double BinaryReader::ReadDouble() { return Platform::Compat::BitCast<double>(ReadLittleEndian<uint64_t>()); }

// Four bytes give 28 bits, seven each and lowest first: 0xAC 0x02 is 44 + (2 << 7) = 300. The
// fifth byte supplies the last four bits, so a value above 0x0F, including one with the continue
// bit set, is refused. From 0x08 up it sets the sign bit, which is why ReadString checks for a
// negative length.
int32_t BinaryReader::Read7BitEncodedInt() {
  uint32_t result = 0;
  for (int shift = 0; shift < 28; shift += 7) {
    const uint8_t b = ReadByte();
    result |= static_cast<uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return static_cast<int32_t>(result);
  }
  const uint8_t last = ReadByte();
  if (last > 0x0F) Fail("malformed 7-bit-encoded length");
  result |= static_cast<uint32_t>(last) << 28;
  return static_cast<int32_t>(result);
}

std::string BinaryReader::ReadString() {
  const int32_t length = Read7BitEncodedInt();
  if (length < 0) Fail("negative string length " + std::to_string(length));
  const int64_t left = _stream.Remaining();
  if (length > left)
    Fail("string length " + std::to_string(length) + " exceeds the " + std::to_string(left) + " bytes left");
  std::string bytes(static_cast<size_t>(length), '\0');
  if (length > 0) _stream.ReadExact(bytes.data(), bytes.size());
  // The result can be longer or shorter than the stored length, since U+FFFD takes three bytes.
  return Utf8::Sanitize(bytes);
}

}  // namespace Platform
