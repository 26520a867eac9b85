/*
 * Decides whether a server value may be used for a key and, if not, what is read in its place. The
 * type held by the key's default picks the check: the value must read as that type, and a number
 * is then held to the key's range. An empty result lets the server value stand; otherwise a
 * warning is logged and the result carries the default or the nearer end of the range.
 * RemoteConfigRangeProblem tests beforehand what Clamped relies on: ends of the default's type, in
 * order.
 */
#include "vorn/extensions/firebase/RemoteConfigValueCheck.h"

#include <fmt/format.h>

#include <variant>

#include "platform/device/Log.h"

namespace Vorn::Extensions::FirebaseWrapper_8_4 {
namespace {

using Platform::RemoteConfigValue;

// Server texts are not ours: one readable line, whatever they hold.
std::string Shown(std::string_view text) {
  // Counts bytes of the input, not characters of the output: 40 control bytes become 160
  // characters, as each is written like \x1f.
  constexpr size_t MAX_SHOWN = 40;
  std::string shown;
  for (char c : text.substr(0, MAX_SHOWN)) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test for control
    // characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f)
      shown += fmt::format("\\x{:02x}", u);
    else
      shown += c;
  }
  if (text.size() > MAX_SHOWN) shown += "...";
  return shown;
}

RemoteConfigValue Replacement(const Platform::RemoteConfigBoxedValue& boxed, RemoteConfigValue::Source source) {
  return RemoteConfigValue(RemoteConfigValue::ToText(boxed), source);
}

template <class T>
std::optional<RemoteConfigValue> Clamped(std::string_view key, T value, const RemoteConfigRange* range,
                                         const RemoteConfigValue& server) {
  if (range == nullptr) return std::nullopt;
  const T* min = std::get_if<T>(&range->Min);
  const T* max = std::get_if<T>(&range->Max);
  if (min == nullptr || max == nullptr) return std::nullopt;  // refused when it was registered
  // Both ends are allowed values: with a range of 1 to 10, 0 picks min, 11 picks max, and 1 or 10
  // give null, meaning no replacement.
  const T* end = value < *min ? min : value > *max ? max : nullptr;
  if (end == nullptr) return std::nullopt;
  const std::string endText = RemoteConfigValue::ToText(*end);
  Platform::Log::Warningf("Remote config \"{}\": server value \"{}\" is {} {}; {} applies", key,
                          Shown(server.StringValue()), end == min ? "below" : "above", endText, endText);
  return RemoteConfigValue(endText, RemoteConfigValue::Source::Remote);
}

std::optional<RemoteConfigValue> Unreadable(std::string_view key, const Platform::RemoteConfigBoxedValue& defaultValue,
                                            const RemoteConfigValue& server, std::string_view expected) {
  Platform::Log::Warningf("Remote config \"{}\": server value \"{}\" is not {}; the default \"{}\" applies", key,
                          Shown(server.StringValue()), expected, Shown(RemoteConfigValue::ToText(defaultValue)));
  // Shown shortens the default for the log only; the replacement carries it whole. Its source is
  // Default, while a clamped value keeps Remote.
  return Replacement(defaultValue, RemoteConfigValue::Source::Default);
}

template <class T>
std::optional<std::string> OrderProblem(const RemoteConfigRange& range) {
  const T* min = std::get_if<T>(&range.Min);
  const T* max = std::get_if<T>(&range.Max);
  if (min == nullptr || max == nullptr) return "its ends are not of the default's type";
  // The negated form also refuses an end that is NaN, since comparisons with NaN are false and
  // *min > *max would let it pass. Equal ends are accepted and allow one value.
  if (!(*min <= *max)) return "its lower end is above its upper end";
  return std::nullopt;
}

}  // namespace

std::optional<RemoteConfigValue> CheckRemoteConfigValue(std::string_view key,
                                                        const Platform::RemoteConfigBoxedValue& defaultValue,
                                                        const RemoteConfigRange* range,
                                                        const RemoteConfigValue& value) {
  if (std::holds_alternative<int64_t>(defaultValue)) {
    const auto read = value.TryLongValue();
    if (!read) return Unreadable(key, defaultValue, value, "a number in the 64-bit integer range");
    return Clamped(key, *read, range, value);
  }
  if (std::holds_alternative<double>(defaultValue)) {
    const auto read = value.TryDoubleValue();
    if (!read) return Unreadable(key, defaultValue, value, "a finite number");
    return Clamped(key, *read, range, value);
  }
  if (std::holds_alternative<bool>(defaultValue)) {
    if (!value.TryBooleanValue()) return Unreadable(key, defaultValue, value, "a yes or no");
    return std::nullopt;
  }
  return std::nullopt;  // any text is a text
}

std::optional<std::string> RemoteConfigRangeProblem(const RemoteConfigRange& range,
                                                    const Platform::RemoteConfigBoxedValue& defaultValue) {
  if (std::holds_alternative<int64_t>(defaultValue)) return OrderProblem<int64_t>(range);
  if (std::holds_alternative<double>(defaultValue)) return OrderProblem<double>(range);
  return "only integer and real keys have ranges";
}

}  // namespace Vorn::Extensions::FirebaseWrapper_8_4
