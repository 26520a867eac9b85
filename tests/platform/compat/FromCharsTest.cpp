// The browser build reads float and double settings with a stand-in for std::from_chars. Here, where
// the real one exists, every case must come out of both the same: the same error, the same end of
// the number and the same value, so that a value accepted or refused on the desktop is on the web.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/compat/FromChars.h"

namespace {

const char* const CASES[] = {
    // Plain numbers and their parts.
    "0",
    "-0",
    "1",
    "-1",
    "3.25",
    "-3.25",
    ".5",
    "5.",
    "-.5",
    "007",
    "1e3",
    "1E-3",
    "2.5e+2",
    "123456789012345678901234567890",
    "0.1",
    "0.30000000000000004",
    "1.17549435e-38",
    "4.9e-324",
    "3.4028235e38",
    "1.7976931348623157e308",
    // Stops at the first character that is no longer part of the number.
    "1e",
    "1e+",
    "1e-x",
    "1.5.5",
    "12abc",
    "0x10",
    "1,5",
    "1 2",
    "-",
    "-.",
    ".",
    "e5",
    "",
    "--1",
    "-+1",
    // Refused where a reader of text might accept them.
    "+1",
    " 1",
    "\t1",
    "1 ",
    "0x1p3",
    // Words.
    "inf",
    "-inf",
    "INF",
    "Infinity",
    "-infinity",
    "infinit",
    "infx",
    "nan",
    "-nan",
    "NaN",
    "nan()",
    "nan(123)",
    "nan(abc_9)",
    "nan(",
    "nan(1",
    "nan(-)",
    "na",
    "in",
    // Past the type's range, above and below.
    "1e39",
    "-1e39",
    "1e309",
    "-1e309",
    "1e-46",
    "1e-400",
    "0e-999",
    "0.0000e99999",
};

template <class T>
void ExpectSameAsStandard(const std::string& text) {
  SCOPED_TRACE("\"" + text + "\" as " + (sizeof(T) == 4 ? "float" : "double"));
  const char* first = text.data();
  const char* last = first + text.size();
  T expected = T(42), actual = T(42);
  const auto want = std::from_chars(first, last, expected);
  const auto got = Platform::Compat::FromCharsReal(first, last, actual);
  EXPECT_EQ(static_cast<int>(got.ec), static_cast<int>(want.ec));
  EXPECT_EQ(got.ptr - first, want.ptr - first);
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual));
  } else {
    // Bit for bit: the sign of a zero and the last place of a rounding count too.
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(std::signbit(actual), std::signbit(expected));
  }
}

TEST(FromCharsStandIn, AcceptsAndRefusesWhatTheStandardDoes) {
  for (const char* text : CASES) {
    ExpectSameAsStandard<float>(text);
    ExpectSameAsStandard<double>(text);
  }
}

TEST(FromCharsStandIn, ReadsOnlyTheGivenRange) {
  // The number's text is not terminated: a digit past the end must not be read.
  const std::string text = "12345";
  double value = 0;
  const auto result = Platform::Compat::FromCharsReal(text.data(), text.data() + 3, value);
  EXPECT_EQ(result.ec, std::errc());
  EXPECT_EQ(result.ptr, text.data() + 3);
  EXPECT_EQ(value, 123.0);
}

}  // namespace
