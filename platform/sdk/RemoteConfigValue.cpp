#include "platform/sdk/RemoteConfigValue.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace Platform {
namespace {

std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T out{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return out;
}

}  // namespace

int64_t RemoteConfigValue::LongValue() const {
  if (const auto whole = ParseWhole<int64_t>(_text)) return *whole;
  const auto real = ParseWhole<double>(_text);
  // 2^63 is exactly representable; anything at or past it does not fit.
  if (!real || !std::isfinite(*real) || std::fabs(*real) >= 9223372036854775808.0) return 0;
  return static_cast<int64_t>(*real);
}

double RemoteConfigValue::DoubleValue() const { return ParseWhole<double>(_text).value_or(0.0); }

bool RemoteConfigValue::BooleanValue() const {
  std::string lower(Trim(_text));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
  return std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end();
}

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
