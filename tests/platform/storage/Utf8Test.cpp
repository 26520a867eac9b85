/*
 * Runs a table of byte strings through Sanitize and IsValid, expecting ill-formed bytes to come
 * back as U+FFFD and well-formed text, including an embedded zero byte, to come back unchanged.
 */
#include <gtest/gtest.h>

#include "platform/storage/Utf8.h"

namespace {

TEST(Utf8, IllFormedSequencesBecomeReplacementCharacters) {
  const std::string r = "\xEF\xBF\xBD";
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAF", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAF"},  // 2, 3, 4 bytes
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"\xC0\xAF", r + r},                  // overlong
      {"\xED\xA0\x80", r + r + r},          // surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {"\xE2\x82", r},                      // cut short: one maximal subpart
      {"\xE2\x82"
       "x",
       r + "x"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Platform::Utf8::Sanitize(c.in), c.out) << c.in;
    // Validity follows from the table: a row whose expected output equals its input must be valid,
    // so the two-byte "\xE2\x82", which becomes r, must be refused.
    EXPECT_EQ(Platform::Utf8::IsValid(c.in), c.in == c.out) << c.in;
  }
}

}  // namespace
