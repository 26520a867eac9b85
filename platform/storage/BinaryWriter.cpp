/*
 * Encodes values straight onto a FileStream, with no type marks or padding, so a reader must ask
 * for them in the same order.
 */
#include "platform/storage/BinaryWriter.h"

#include <limits>
#include <string>

#include "platform/compat/BitCast.h"
#include "platform/storage/StreamError.h"

namespace Platform {

void BinaryWriter::WriteFloat(float v) { WriteLittleEndian(Platform::Compat::BitCast<uint32_t>(v)); }

void BinaryWriter::WriteDouble(double v) { WriteLittleEndian(Platform::Compat::BitCast<uint64_t>(v)); }

void BinaryWriter::Write7BitEncodedInt(int32_t v) {
  // Unsigned, so the shift brings in zeros and the loop ends for negative values too: -1 takes
  // five bytes, the last 0x0F. 300 becomes 0xAC 0x02.
  auto rest = static_cast<uint32_t>(v);
  while (rest >= 0x80) {
    WriteByte(static_cast<uint8_t>(rest | 0x80));
    rest >>= 7;
  }
  WriteByte(static_cast<uint8_t>(rest));
}

void BinaryWriter::WriteString(std::string_view utf8) {
  // Checked before anything is written, so a refused string leaves no stray length behind. The
  // bytes are not checked as UTF-8 here; ReadString repairs them.
  if (utf8.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw StreamError(_stream.Path() + ": string of " + std::to_string(utf8.size()) + " bytes is too long");
  Write7BitEncodedInt(static_cast<int32_t>(utf8.size()));
  _stream.Write(utf8.data(), utf8.size());
}

}  // namespace Platform
