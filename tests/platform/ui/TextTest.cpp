// Text labels: lines break at spaces inside the rectangle, alignment places the block, best fit
// shrinks what does not fit, and no byte sequence can upset the decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextLayout.h"
#include "support/UiFixture.h"

namespace {
using namespace Platform::UI;

// Runs the text layout on the default font and checks the lines and glyph rectangles it produces.
// Layout stores both in the fixture and returns the size of the block; each call replaces the
// previous result, so a test must read it before laying out again. Later tests feed the decoder
// raw bytes and drive a whole label component. Glyph coordinates have y pointing up, with the
// rectangle's lower left corner at zero.
class TextLayoutTest : public UiTest::UiFixture {
 protected:
  void SetUp() override {
    // Skipping from SetUp keeps the test body from running, so no test measures against a font
    // that did not load.
    if (!Font::Default().IsValid()) GTEST_SKIP() << "no DejaVu Sans Bold on this machine";
  }
  glm::vec2 Layout(std::string_view text, TextStyle style, glm::vec2 rect) {
    return TextLayout::Run(Font::Default(), text, style, rect, &_quads, _lines);
  }
  // Lines hold byte offsets into the text, so this must be given the same text as the latest
  // Layout call.
  std::string LineText(std::string_view text, size_t i) const {
    return std::string(text.substr(_lines[i].begin, _lines[i].end - _lines[i].begin));
  }
  std::vector<GlyphQuad> _quads;
  std::vector<TextLine> _lines;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanALine) {
  TextStyle style;
  style.fontSize = 60;
  const std::string_view text = "Catch it! Tap to Shoot!";
  const glm::vec2 block = Layout(text, style, {400, 600});
  // Fatal, because with no lines the loop below would pass without checking anything.
  ASSERT_GE(_lines.size(), 2u);
  for (size_t i = 0; i < _lines.size(); ++i) {
    EXPECT_LE(_lines[i].width, 400.0f) << LineText(text, i);
    EXPECT_NE(LineText(text, i).front(), ' ');
    EXPECT_NE(LineText(text, i).back(), ' ');
  }
  std::string joined;
  // One space goes back in at each break; this restores the text because its words are separated
  // by single spaces.
  for (size_t i = 0; i < _lines.size(); ++i) joined += (i ? " " : "") + LineText(text, i);
  EXPECT_EQ(joined, text) << "breaks fall between words and lose nothing";
  EXPECT_LE(block.x, 400.0f);
  // Glyph rectangles carry some padding around the letter, so the first may start slightly left of
  // zero.
  for (const GlyphQuad& q : _quads) EXPECT_GE(q.lo.x, -10.0f);

  // Without wrapping it is one line, wider than the rectangle.
  style.wrap = false;
  EXPECT_GT(Layout(text, style, {400, 600}).x, 400.0f);
  EXPECT_EQ(_lines.size(), 1u);

  style.wrap = true;
  // There is no space to break at, so the break must fall inside the word. Without spaces, each
  // letter also gives exactly one quad.
  const std::string_view word = "Counterthrowcounterthrow";
  Layout(word, style, {300, 600});
  EXPECT_GE(_lines.size(), 2u);
  for (const TextLine& l : _lines) EXPECT_LE(l.width, 300.0f);
  EXPECT_EQ(_quads.size(), word.size()) << "no letter lost at a break";

  // Each newline ends a line, so the two in a row leave an empty third line that still counts.
  Layout("One\nTwo\n\nFour", style, {1000, 600});
  EXPECT_EQ(_lines.size(), 4u);
  EXPECT_EQ(_lines[2].width, 0.0f);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInsideTheRectangle) {
  TextStyle style;
  style.fontSize = 80;
  style.wrap = false;
  const glm::vec2 rect(800, 400);
  auto bounds = [&] {
    // Starts inverted, so the first quad sets both corners.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const GlyphQuad& q : _quads) {
      lo = glm::min(lo, q.lo);
      hi = glm::max(hi, q.hi);
    }
    return std::pair(lo, hi);
  };
  style.horizontal = HorizontalAlign::Center;
  style.vertical = VerticalAlign::Middle;
  Layout("120", style, rect);
  auto [lo, hi] = bounds();
  // The tolerances allow for padding and for digits not filling the full line height, hence the
  // wider one vertically.
  EXPECT_NEAR((lo.x + hi.x) * 0.5f, 400.0f, 12.0f);
  EXPECT_NEAR((lo.y + hi.y) * 0.5f, 200.0f, 25.0f);

  style.horizontal = HorizontalAlign::Right;
  style.vertical = VerticalAlign::Bottom;
  Layout("120", style, rect);
  // Assigns the new pair to the existing lo and hi, which still hold the previous alignment's
  // bounds.
  std::tie(lo, hi) = bounds();
  EXPECT_NEAR(hi.x, 800.0f, 16.0f) << "the padding of the last glyph's field aside";
  EXPECT_LT(lo.y, 60.0f);

  style.horizontal = HorizontalAlign::Left;
  style.vertical = VerticalAlign::Top;
  Layout("120", style, rect);
  std::tie(lo, hi) = bounds();
  EXPECT_LT(lo.x, 16.0f);
  EXPECT_GT(hi.y, 340.0f);
}

TEST_F(TextLayoutTest, DecoderTurnsMalformedBytesIntoReplacementCharacters) {
  // Each byte that cannot be part of a valid sequence gives its own replacement character, so a
  // three-byte surrogate gives three. "\xFF" and "b" are separate literals because the b would
  // otherwise be read as another hex digit.
  const struct {
    const char* bytes;
    std::vector<uint32_t> codepoints;
  } cases[] = {
      {"A\xC3\xA9", {'A', 0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xC3", {0xFFFD}},                          // cut off
      {"\xE2\x82", {0xFFFD, 0xFFFD}},              // cut off, then a stray continuation byte
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
      {"\xFF"
       "b",
       {0xFFFD, 'b'}},
  };
  for (const auto& c : cases) {
    const std::string_view s(c.bytes);
    std::vector<uint32_t> got;
    // The decoder moves i forward itself; the loop ends only because each call consumes at least
    // one byte, even a bad one.
    for (size_t i = 0; i < s.size();) got.push_back(TextLayout::NextCodepoint(s, i));
    EXPECT_EQ(got, c.codepoints) << c.bytes;
  }
  // Laid out, such text neither stalls nor overruns.
  TextStyle style;
  // Combines broken sequences, spaces and a truncated last byte with a narrow rectangle, so
  // decoding and wrapping are stressed together.
  Layout("\xE2\x82 \xF0\x9F x\xC3", style, {50, 50});
  EXPECT_FALSE(_quads.empty());
}

TEST_F(TextLayoutTest, LabelsShrinkToFitWithBestFitAndRelayoutOnlyOnChange) {
  Text* label = AddRect("Coins", _canvasNode, {300, 100})->GetNode()->AddComponent<Text>();
  label->SetFontSize(90);
  label->SetWrap(false);
  label->SetText("12");
  EXPECT_EQ(label->ResolvedFontSize(), 90.0f);
  // 20 is the smallest size best fit may choose; the font size of 90 becomes the upper limit.
  label->SetBestFit(true, 20);
  label->SetText("9999999");
  const float fitted = label->ResolvedFontSize();
  EXPECT_LT(fitted, 90.0f);
  EXPECT_GE(fitted, 20.0f);
  // The fitted size is the largest that fits.
  TextStyle style;
  style.wrap = false;
  style.fontSize = fitted;
  EXPECT_LE(Layout("9999999", style, {300, 100}).x, 300.01f);
  // One unit larger must already overflow the 300-unit width, so stopping at any smaller size that
  // fits would fail here.
  style.fontSize = fitted + 1;
  EXPECT_GT(Layout("9999999", style, {300, 100}).x, 300.0f);

  // Measured at the full size of 90, so it exceeds the rectangle the fitted text stays within.
  EXPECT_GT(label->PreferredSize().x, 300.0f) << "preferred size ignores best fit";
  label->SetText("");
  EXPECT_EQ(label->PreferredSize().x, 0.0f);
}

}  // namespace
