#include "platform/storage/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace Platform::Utf8 {
namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// Length of the well-formed sequence at bytes[i], or 0 with *consumed set to the length of the
// maximal ill-formed subpart to replace (Unicode's "substitution of maximal subparts").
size_t WellFormedLength(std::string_view bytes, size_t i, size_t* consumed) {
  const auto at = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
  const uint8_t b0 = at(i);
  *consumed = 1;
  if (b0 < 0x80) return 1;
  size_t need;
  uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 3;
    if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (size_t k = 1; k < need; ++k) {
    if (i + k >= bytes.size()) return 0;
    const uint8_t b = at(i + k);
    const bool ok = k == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
    if (!ok) return 0;
    *consumed = k + 1;
  }
  return need;
}

}  // namespace

bool IsValid(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    size_t consumed;
    const size_t n = WellFormedLength(bytes, i, &consumed);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string Sanitize(std::string_view bytes) {
  if (IsValid(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 8);
  for (size_t i = 0; i < bytes.size();) {
    size_t consumed;
    const size_t n = WellFormedLength(bytes, i, &consumed);
    if (n == 0) {
      out += REPLACEMENT;
      i += consumed;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace Platform::Utf8
