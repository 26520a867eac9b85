#pragma once
// Reads what BinaryWriter writes. Every length read from the file is checked against the bytes that
// are left before anything is allocated, so a damaged file costs an exception, never a huge buffer.
// Every failure throws StreamError with the file and the byte offset.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/FileStream.h"

namespace Platform {

class BinaryReader {
 public:
  explicit BinaryReader(FileStream& stream) : _stream(stream) {}

  uint8_t ReadByte();
  std::vector<uint8_t> ReadBytes(int64_t count);
  bool ReadBool() { return ReadByte() != 0; }
  int16_t ReadInt16() { return static_cast<int16_t>(ReadLittleEndian<uint16_t>()); }
  uint16_t ReadUInt16() { return ReadLittleEndian<uint16_t>(); }
  int32_t ReadInt32() { return static_cast<int32_t>(ReadLittleEndian<uint32_t>()); }
  uint32_t ReadUInt32() { return ReadLittleEndian<uint32_t>(); }
  int64_t ReadInt64() { return static_cast<int64_t>(ReadLittleEndian<uint64_t>()); }
  uint64_t ReadUInt64() { return ReadLittleEndian<uint64_t>(); }
  float ReadFloat();
  double ReadDouble();
  // At most five bytes; a fifth byte may only carry the top four bits of 32.
  int32_t Read7BitEncodedInt();
  // Ill-formed UTF-8 comes back with U+FFFD in its place.
  std::string ReadString();

  FileStream& Stream() { return _stream; }

 private:
  template <class U>
  U ReadLittleEndian() {
    uint8_t bytes[sizeof(U)];
    _stream.ReadExact(bytes, sizeof(U));
    U v = 0;
    for (size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
    return v;
  }
  [[noreturn]] void Fail(const std::string& what);
  FileStream& _stream;
};

}  // namespace Platform
