#pragma once
// Writes numbers little-endian and strings as a 7-bit-encoded UTF-8 byte length followed by the
// bytes, the layout BinaryReader reads back. Every failure throws StreamError.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/storage/FileStream.h"

namespace Platform {

class BinaryWriter {
 public:
  explicit BinaryWriter(FileStream& stream) : _stream(stream) {}

  void WriteByte(uint8_t v) { _stream.Write(&v, 1); }
  void WriteBytes(std::span<const uint8_t> bytes) { _stream.Write(bytes.data(), bytes.size()); }
  void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
  void WriteInt16(int16_t v) { WriteLittleEndian(static_cast<uint16_t>(v)); }
  void WriteUInt16(uint16_t v) { WriteLittleEndian(v); }
  void WriteInt32(int32_t v) { WriteLittleEndian(static_cast<uint32_t>(v)); }
  void WriteUInt32(uint32_t v) { WriteLittleEndian(v); }
  void WriteInt64(int64_t v) { WriteLittleEndian(static_cast<uint64_t>(v)); }
  void WriteUInt64(uint64_t v) { WriteLittleEndian(v); }
  void WriteFloat(float v);
  void WriteDouble(double v);
  // The byte count in groups of 7 bits, lowest first, the top bit set on every byte but the last.
  void Write7BitEncodedInt(int32_t v);
  void WriteString(std::string_view utf8);

  FileStream& Stream() { return _stream; }

 private:
  template <class U>
  void WriteLittleEndian(U v) {
    uint8_t bytes[sizeof(U)];
    for (size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
    _stream.Write(bytes, sizeof(U));
  }
  FileStream& _stream;
};

}  // namespace Platform
