#pragma once
// One remote-configuration value as the service reports it: the text it holds and where it came
// from. Every value is text underneath and converts to the asked type the way such services do:
// numbers are parsed, booleans accept the usual yes/no words, anything unparsable is 0 or false.
// The Try forms tell an unparsable text apart from a real 0 or false.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform {

// A registered default as the game gives it: a 64-bit integer, a double, a boolean or a text.
using RemoteConfigBoxedValue = std::variant<int64_t, double, bool, std::string>;
// Defaults in the order the game lists them.
using RemoteConfigDefaults = std::vector<std::pair<std::string, RemoteConfigBoxedValue>>;

class RemoteConfigValue {
 public:
  enum class Source : int {
    Static = 0,   // neither a server value nor a default: empty text
    Remote = 1,   // an activated server value
    Default = 2,  // the registered default
  };

  RemoteConfigValue() = default;
  RemoteConfigValue(std::string text, Source source) : _text(std::move(text)), _source(source) {}

  const std::string& StringValue() const { return _text; }
  // An integer text, or a decimal one truncated toward zero; 0 when it is no number in range.
  int64_t LongValue() const;
  // A finite number; 0 for anything else (NaN and infinities included).
  double DoubleValue() const;
  // "1", "true", "t", "yes", "y", "on" in any case are true; everything else is false.
  bool BooleanValue() const;

  // The same readings, with nothing where the plain forms fall back to 0 or false. A boolean is
  // false only for "0", "false", "f", "no", "n", "off" in any case.
  std::optional<int64_t> TryLongValue() const;
  std::optional<double> TryDoubleValue() const;
  std::optional<bool> TryBooleanValue() const;
  Source GetSource() const { return _source; }

  // The text a default is held as: integers in decimal, doubles in their shortest round-trip form.
  static std::string ToText(const RemoteConfigBoxedValue& value);

 private:
  std::string _text;
  Source _source = Source::Static;
};

}  // namespace Platform
