#include "platform/compat/FromChars.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Platform::Compat {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [p, last) starts with word, in any letter case.
bool StartsWithWord(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p)
    if (p == last || Lower(*p) != *word) return false;
  return true;
}

struct Scan {
  const char* end = nullptr;  // one past the number; nullptr when there is none
  bool special = false;       // inf or nan: strtod reads those without a range question
  bool nonZeroDigit = false;  // a zero result then means the number was too small to hold
};

// The general format of from_chars: an optional minus (no plus, no white space), then inf, infinity,
// nan, nan(chars), or digits with an optional point and an exponent that counts only with digits.
Scan ScanNumber(const char* first, const char* last) {
  Scan scan;
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (StartsWithWord(p, last, "infinity")) return {p + 8, true, false};
  if (StartsWithWord(p, last, "inf")) return {p + 3, true, false};
  if (StartsWithWord(p, last, "nan")) {
    p += 3;
    const char* q = p;
    if (q != last && *q == '(') {
      ++q;
      while (q != last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    return {p, true, false};
  }
  bool digits = false;
  for (; p != last && IsDigit(*p); ++p) {
    digits = true;
    scan.nonZeroDigit |= *p != '0';
  }
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && IsDigit(*p); ++p) {
      digits = true;
      scan.nonZeroDigit |= *p != '0';
    }
  }
  if (!digits) return scan;
  if (p != last && Lower(*p) == 'e') {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  scan.end = p;
  return scan;
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
  const Scan scan = ScanNumber(first, last);
  if (!scan.end) return {first, std::errc::invalid_argument};
  // strtod wants a terminated string and would read past the number's end otherwise.
  const std::string text(first, scan.end);
  errno = 0;
  char* stop = nullptr;
  T parsed;
  if constexpr (std::is_same_v<T, float>)
    parsed = std::strtof(text.c_str(), &stop);
  else
    parsed = std::strtod(text.c_str(), &stop);
  if (!scan.special && (std::isinf(parsed) || (parsed == 0 && scan.nonZeroDigit)))
    return {scan.end, std::errc::result_out_of_range};
  value = parsed;
  return {scan.end, std::errc()};
}

}  // namespace

std::from_chars_result FromCharsReal(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}
std::from_chars_result FromCharsReal(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}

}  // namespace Platform::Compat
