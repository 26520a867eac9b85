/*
 * Checks how a config value, held as text, reads back as an integer, a double, a boolean or the
 * text itself. The plain getters always answer, falling back to 0 or false, so a real 0 and
 * unreadable text look alike through them. The Try getters return an empty optional for unreadable
 * text, and the last test ties the two together: plain equals Try with the fallback filled in.
 * Defaults go the other way, from typed value to text, and must survive the trip.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/sdk/RemoteConfigValue.h"

namespace {

using Platform::RemoteConfigValue;

TEST(RemoteConfigValue, TextConvertsLikeTheService) {
  // Fractions are cut towards zero, so -2.9 gives -2, and text left over after a number spoils all
  // of it: 12abc gives 0, not 12. A boolean is true only for certain words and 1, so 5 is false.
  // INT64_MAX must come back exactly, though a double would round it to 2^63, one past the range.
  const struct {
    const char* text;
    int64_t asLong;
    double asDouble;
    bool asBool;
  } cases[] = {
      {"5", 5, 5.0, false},      {"-12", -12, -12.0, false},
      {" 7 ", 7, 7.0, false},    {"2.9", 2, 2.9, false},
      {"-2.9", -2, -2.9, false}, {"1e3", 1000, 1000.0, false},
      {"1", 1, 1.0, true},       {"0", 0, 0.0, false},
      {"true", 0, 0.0, true},    {"TRUE", 0, 0.0, true},
      {"yes", 0, 0.0, true},     {"on", 0, 0.0, true},
      {"t", 0, 0.0, true},       {"y", 0, 0.0, true},
      {"false", 0, 0.0, false},  {"", 0, 0.0, false},
      {"abc", 0, 0.0, false},    {"9223372036854775807", INT64_MAX, 9.223372036854775807e18, false},
      {"1e30", 0, 1e30, false},  {"12abc", 0, 0.0, false},
  };
  for (const auto& c : cases) {
    const RemoteConfigValue v(c.text, RemoteConfigValue::Source::Remote);
    EXPECT_EQ(v.LongValue(), c.asLong) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(v.DoubleValue(), c.asDouble) << '"' << c.text << '"';
    EXPECT_EQ(v.BooleanValue(), c.asBool) << '"' << c.text << '"';
    // The text comes back untouched, with the spaces of " 7 " that the number getters skip.
    EXPECT_EQ(v.StringValue(), c.text);
  }
  EXPECT_EQ(RemoteConfigValue().GetSource(), RemoteConfigValue::Source::Static);
}

TEST(RemoteConfigValue, DefaultsAreHeldAsTextThatReadsBack) {
  const Platform::RemoteConfigBoxedValue values[] = {int64_t{3}, 0.15, true, false, std::string("_b")};
  const char* texts[] = {"3", "0.15", "true", "false", "_b"};
  // The arrays are matched by index, so a value added to one needs its text at the same place in
  // the other.
  for (size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(RemoteConfigValue::ToText(values[i]), texts[i]);
  EXPECT_EQ(RemoteConfigValue(RemoteConfigValue::ToText(0.15), RemoteConfigValue::Source::Default).DoubleValue(), 0.15);
}

}  // namespace

// The checks at activation must tell a text that is no number or no yes/no apart from a real 0 or
// false; the plain forms never give NaN or an infinity.
TEST(RemoteConfigValue, TryFormsTellUnreadableTextApart) {
  // Each type is judged separately: " 1e300 " is a good double but no integer, and -4 is a number
  // but no boolean. -9223372036854775809 is one below INT64_MIN, yet as a double it rounds to
  // -2^63, which would fit, so the integer's range has to be judged on the digits.
  const struct {
    const char* text;
    std::optional<int64_t> asLong;
    std::optional<double> asDouble;
    std::optional<bool> asBool;
  } cases[] = {
      {"0", 0, 0.0, false},
      {"-4", -4, -4.0, std::nullopt},
      {"2.9", 2, 2.9, std::nullopt},
      {" 1e300 ", std::nullopt, 1e300, std::nullopt},
      {"1e400", std::nullopt, std::nullopt, std::nullopt},
      {"99999999999999999999", std::nullopt, 1e20, std::nullopt},
      {"-9223372036854775809", std::nullopt, -9223372036854775809.0, std::nullopt},
      {"NaN", std::nullopt, std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt, std::nullopt},
      {"-Infinity", std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
      {"lots", std::nullopt, std::nullopt, std::nullopt},
      {"Off", std::nullopt, std::nullopt, false},
      {" NO ", std::nullopt, std::nullopt, false},
      {"f", std::nullopt, std::nullopt, false},
      {"Yes", std::nullopt, std::nullopt, true},
      {"truely", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const RemoteConfigValue v(c.text, RemoteConfigValue::Source::Remote);
    EXPECT_EQ(v.TryLongValue(), c.asLong) << '"' << c.text << '"';
    EXPECT_EQ(v.TryDoubleValue(), c.asDouble) << '"' << c.text << '"';
    EXPECT_EQ(v.TryBooleanValue(), c.asBool) << '"' << c.text << '"';
    EXPECT_EQ(v.LongValue(), c.asLong.value_or(0)) << '"' << c.text << '"';
    EXPECT_EQ(v.DoubleValue(), c.asDouble.value_or(0.0)) << '"' << c.text << '"';
    EXPECT_EQ(v.BooleanValue(), c.asBool.value_or(false)) << '"' << c.text << '"';
  }
}
