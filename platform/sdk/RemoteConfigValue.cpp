/*
 * Turns the held text into numbers and booleans on request, and turns typed defaults into that
 * same kind of text. Each Try reading parses the text afresh, so no result is cached and one
 * reading does not affect another; the plain readings only replace an empty result with 0 or
 * false. A default thus reads like a server value with the same text: a boolean true becomes
 * "true", which is true as a boolean but 0 as a number.
 */
#include "platform/sdk/RemoteConfigValue.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/compat/FromChars.h"

namespace Platform {
namespace {

std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Succeeds only when the number uses up the whole trimmed text: "12" parses, while "12abc" stops
// early and gives nothing. The plus is removed first because std::from_chars takes a minus sign
// but no plus.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T out{};
  const auto [end, ec] = Compat::FromChars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<int64_t> RemoteConfigValue::TryLongValue() const {
  // The integer parse comes first because a double cannot hold every 64-bit value:
  // 9007199254740993 would come back as 9007199254740992. Texts such as "2.9" or "1e3" fall
  // through to the double and give 2 and 1000.
  if (const auto whole = ParseWhole<int64_t>(_text)) return *whole;
  const auto real = ParseWhole<double>(_text);
  // 2^63 is exactly representable; anything at or past it does not fit.
  if (!real || !std::isfinite(*real) || std::fabs(*real) >= 9223372036854775808.0) return std::nullopt;
  return static_cast<int64_t>(*real);
}

std::optional<double> RemoteConfigValue::TryDoubleValue() const {
  // from_chars reads "nan" and "inf"; no game value means either.
  const auto real = ParseWhole<double>(_text);
  if (!real || !std::isfinite(*real)) return std::nullopt;
  return real;
}

std::optional<bool> RemoteConfigValue::TryBooleanValue() const {
  const std::string_view text = Trim(_text);
  // Only the text is lowered, so the word lists must stay in lower case. Lengths must match too:
  // "tr" is neither "t" nor "true".
  const auto is = [text](std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  static constexpr std::array<std::string_view, 6> TRUE_WORDS = {"1", "true", "t", "yes", "y", "on"};
  static constexpr std::array<std::string_view, 6> FALSE_WORDS = {"0", "false", "f", "no", "n", "off"};
  if (std::any_of(TRUE_WORDS.begin(), TRUE_WORDS.end(), is)) return true;
  if (std::any_of(FALSE_WORDS.begin(), FALSE_WORDS.end(), is)) return false;
  return std::nullopt;
}

int64_t RemoteConfigValue::LongValue() const { return TryLongValue().value_or(0); }

double RemoteConfigValue::DoubleValue() const { return TryDoubleValue().value_or(0.0); }

bool RemoteConfigValue::BooleanValue() const { return TryBooleanValue().value_or(false); }

std::string RemoteConfigValue::ToText(const RemoteConfigBoxedValue& value) {
  struct Visitor {
    std::string operator()(int64_t v) const { return fmt::format("{}", v); }
    std::string operator()(double v) const { return fmt::format("{}", v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace Platform
