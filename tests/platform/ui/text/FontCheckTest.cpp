// The font the game ships passes the look-over; the same font with one count or offset damaged is
// refused with what is wrong, and the font it makes draws no text rather than reading out of bounds.
#include "platform/ui/text/FontCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/device/Log.h"
#include "platform/storage/RegularFile.h"
#include "platform/ui/text/Font.h"

namespace {

using Platform::UI::FontCheck::Problem;

std::vector<uint8_t> ShippedFont() {
  const auto file =
      Platform::ReadRegularFile(std::string(CT_TEST_BINARY_DIR) + "/assets/Common/Fonts/DejaVuSans-Bold.ttf");
  return {file.bytes.begin(), file.bytes.end()};
}

// Font numbers are stored high byte first: bytes 00 01 00 00 read as 0x00010000. Nothing is
// bounds-checked, so at + 3 must lie inside f.
uint32_t U32(const std::vector<uint8_t>& f, size_t at) {
  return (uint32_t{f[at]} << 24) | (uint32_t{f[at + 1]} << 16) | (uint32_t{f[at + 2]} << 8) | f[at + 3];
}
void Put16(std::vector<uint8_t>& f, size_t at, uint16_t v) {
  f[at] = static_cast<uint8_t>(v >> 8);
  f[at + 1] = static_cast<uint8_t>(v);
}
void Put32(std::vector<uint8_t>& f, size_t at, uint32_t v) {
  Put16(f, at, static_cast<uint16_t>(v >> 16));
  Put16(f, at + 2, static_cast<uint16_t>(v));
}
// Where the table's directory entry is, and where the table starts.
size_t Entry(const std::vector<uint8_t>& f, const char* tag) {
  // The table count sits at bytes 4 and 5; 16-byte entries follow from byte 12, each a tag, a
  // checksum, an offset at +8 and a length at +12.
  const size_t tables = (size_t{f[4]} << 8) | f[5];
  for (size_t i = 0; i < tables; ++i)
    if (std::memcmp(f.data() + 12 + 16 * i, tag, 4) == 0) return 12 + 16 * i;
  // Marks the test failed without stopping it, so the caller carries on with offset 0.
  ADD_FAILURE() << "no table " << tag;
  return 0;
}
size_t Start(const std::vector<uint8_t>& f, const char* tag) { return U32(f, Entry(f, tag) + 8); }

TEST(FontCheck, TheShippedFontPassesAndDamagedCopiesAreRefusedSayingWhy) {
  const std::vector<uint8_t> font = ShippedFont();
  // Stops here on a missing or tiny file, since the damage functions index the bytes unchecked.
  ASSERT_GT(font.size(), 1000u);
  EXPECT_EQ(Problem(font), "");

  struct Case {
    const char* what;
    void (*damage)(std::vector<uint8_t>&);
    const char* problem;
  };
  // Lengths near the 32-bit limit also try the overflow: a start of 0x100 plus 0xfffffff0 would
  // wrap to 0xf0 and look in range. In 'hhea', +6 is the signed descender; at 32767 no ascender
  // can exceed it, so no height remains.
  const Case cases[] = {
      {"cut short", [](std::vector<uint8_t>& f) { f.resize(f.size() / 2); }, "runs past the end of the file"},
      {"only a header", [](std::vector<uint8_t>& f) { f.resize(8); }, "shorter than a font's header"},
      {"outlines of another kind", [](std::vector<uint8_t>& f) { std::memcpy(f.data(), "OTTO", 4); },
       "not a TrueType font"},
      {"a table past the end", [](std::vector<uint8_t>& f) { Put32(f, Entry(f, "glyf") + 12, 0xfffffff0u); },
       "table 'glyf' runs past the end"},
      {"no character map", [](std::vector<uint8_t>& f) { std::memcpy(f.data() + Entry(f, "cmap"), "cmaq", 4); },
       "no 'cmap' table"},
      {"a character map outside its table",
       [](std::vector<uint8_t>& f) {
         const size_t cmap = Start(f, "cmap");
         const size_t records = (size_t{f[cmap + 2]} << 8) | f[cmap + 3];
         // Every record's offset is spoiled, so it doesn't matter which one the check picks.
         // Records are 8 bytes after a 4-byte header, the offset in their last four: for i = 1 it
         // is at cmap + 16.
         for (size_t i = 0; i < records; ++i) Put32(f, cmap + 4 + 8 * i + 4, 0x7ffffff0u);
       },
       "character map lies outside"},
      {"more metrics than glyphs", [](std::vector<uint8_t>& f) { Put16(f, Start(f, "hhea") + 34, 0xffff); },
       "horizontal metrics count"},
      {"no height", [](std::vector<uint8_t>& f) { Put16(f, Start(f, "hhea") + 6, 0x7fff); }, "leave no height"},
      {"more glyphs than locations", [](std::vector<uint8_t>& f) { Put16(f, Start(f, "maxp") + 4, 0xffff); },
       "than its glyphs need"},
      {"an unknown location format", [](std::vector<uint8_t>& f) { Put16(f, Start(f, "head") + 50, 2); },
       "unknown format"},
      {"a glyph outside its table",
       [](std::vector<uint8_t>& f) {
         // The low byte of the location format: 1 means 4-byte offsets, otherwise 2-byte ones
         // holding half the real offset, so 0xfff0 stands for byte 131040.
         const bool longOffsets = f[Start(f, "head") + 51] == 1;
         const size_t loca = Start(f, "loca");
         if (longOffsets)
           Put32(f, loca + 4 * 37, 0x7ffffff0u);
         else
           Put16(f, loca + 2 * 37, 0xfff0);
       },
       "lies outside the 'glyf' table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy each time, so damage never adds up across cases.
    std::vector<uint8_t> damaged = font;
    c.damage(damaged);
    const std::string problem = Problem(damaged);
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    // Made before the font so it hears the warning, and anew per case so an earlier warning can't
    // count.
    Platform::Log::Capture log;
    auto made = Platform::UI::Font::FromBytes(damaged, "Damaged");
    EXPECT_EQ(made->GetGlyph('A'), nullptr);
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Warning, "Font 'Damaged' is not a readable TrueType file"));
  }
}

}  // namespace
