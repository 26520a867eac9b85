#include "vorn/data/ParseInt32.h"

namespace Vorn {

std::string_view TrimAsciiSpace(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsAsciiSpace(text[begin])) ++begin;
  while (end > begin && IsAsciiSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  const std::string_view body = TrimAsciiSpace(text);
  size_t pos = 0;
  bool negative = false;
  if (pos < body.size() && (body[pos] == '+' || body[pos] == '-')) {
    negative = body[pos] == '-';
    ++pos;
  }
  if (pos == body.size()) return std::nullopt;

  // 64-bit accumulation with an early stop keeps huge digit runs from overflowing; INT32_MIN's
  // magnitude is one more than INT32_MAX, so the sign decides the last check.
  constexpr int64_t LIMIT = -static_cast<int64_t>(INT32_MIN);
  int64_t magnitude = 0;
  for (; pos < body.size(); ++pos) {
    const char c = body[pos];
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > LIMIT) return std::nullopt;
  }
  if (!negative && magnitude > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace Vorn
