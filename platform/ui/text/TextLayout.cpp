/*
 * Lays out UTF-8 text in three passes that share one decoding and kerning rule. The first finds
 * the byte range of each line, the second measures those ranges, and the third, skipped when no
 * quads are wanted, turns them into glyph boxes. Run hands the ranges on through the caller's
 * lines vector and clears both vectors first, so nothing carries over between calls. Asking the
 * font for a glyph may bake it, so even a measuring call can change the font.
 */
#include "platform/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text/Font.h"

namespace Platform::UI {
namespace {
constexpr uint32_t REPLACEMENT = 0xFFFD;
constexpr size_t NO_BREAK = static_cast<size_t>(-1);

// A tab takes the advance of a space and, like one, marks a place where a line may break.
uint32_t Normalise(uint32_t cp) { return cp == '\t' ? ' ' : cp; }

// Comparing single bytes works in UTF-8 because every byte of a multi-byte sequence is 0x80 or
// above and so can't equal a space.
uint32_t TrimmedEnd(std::string_view text, size_t begin, size_t end) {
  while (end > begin && text[end - 1] == ' ') --end;
  return static_cast<uint32_t>(end);
}
}  // namespace

// The caller must pass i below s.size(), as the first byte is read unchecked. The lead byte gives
// the sequence length, and i moves past the whole sequence only once every check has passed.
uint32_t TextLayout::NextCodepoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  uint32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    // A continuation byte without a lead (0x80 to 0xBF) or a byte from 0xF8 up lands here.
    ++i;
    return REPLACEMENT;
  }
  if (i + static_cast<size_t>(extra) >= s.size()) {  // cut off at the end of the text
    ++i;
    return REPLACEMENT;
  }
  for (int k = 1; k <= extra; ++k) {
    const uint8_t b = byte(i + static_cast<size_t>(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return REPLACEMENT;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr uint32_t MIN_FOR_LENGTH[4] = {0, 0x80, 0x800, 0x10000};
  // Rejects values written longer than needed (C0 80 gives 0, below 0x80), values past the Unicode
  // range, and surrogates (ED A0 80 gives 0xD800).
  if (cp < MIN_FOR_LENGTH[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return REPLACEMENT;
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

glm::vec2 TextLayout::Run(Font& font, std::string_view text, const TextStyle& style, glm::vec2 rectSize,
                          std::vector<GlyphQuad>* quads, std::vector<TextLine>& lines) {
  lines.clear();
  if (quads) quads->clear();
  // The negated comparison also catches NaN, which a plain fontSize <= 0 test would let through.
  if (!font.IsValid() || !(style.fontSize > 0.0f) || !std::isfinite(style.fontSize)) return glm::vec2(0.0f);
  const float k = style.fontSize / Font::BAKE_SIZE;
  const float maxWidth = rectSize.x;

  // Pass 1: where the lines break.
  size_t lineStart = 0;
  float width = 0.0f;
  uint32_t prev = 0;
  size_t breakAt = NO_BREAK;  // where the word after the last space starts
  size_t wordEnd = 0;         // where the word before that space ended
  size_t i = 0;
  while (i < text.size()) {
    size_t next = i;
    const uint32_t cp = Normalise(NextCodepoint(text, next));
    if (cp == '\n') {
      lines.push_back({static_cast<uint32_t>(lineStart), TrimmedEnd(text, lineStart, i), 0.0f});
      lineStart = next;
      width = 0.0f;
      prev = 0;
      breakAt = NO_BREAK;
      i = next;
      continue;
    }
    if (cp == '\r') {
      i = next;
      continue;
    }
    const Glyph* g = font.GetGlyph(cp);
    float advance = (g->advance + font.Kerning(prev, cp)) * k;
    // Spaces never cause a break, so they may hang past the edge. The test i > lineStart lets a
    // line take its first glyph even when that is wider than the rectangle; without it the loop
    // would never advance.
    if (style.wrap && cp != ' ' && i > lineStart && width + advance > maxWidth) {
      if (breakAt != NO_BREAK && breakAt > lineStart) {
        // Move the whole word down and measure it again from the start of the new line.
        lines.push_back({static_cast<uint32_t>(lineStart), TrimmedEnd(text, lineStart, wordEnd), 0.0f});
        // With advances of 10, no kerning and a width of 35, "aa bb" reaches 30 after the space;
        // the first b would make 40, so the line becomes bytes 0 to 2 and scanning resumes at byte
        // 3.
        lineStart = i = breakAt;
        width = 0.0f;
        prev = 0;
        breakAt = NO_BREAK;
        continue;
      }
      lines.push_back({static_cast<uint32_t>(lineStart), static_cast<uint32_t>(i), 0.0f});
      lineStart = i;
      width = 0.0f;
      // The glyph now opens a line, so the kerning against its former neighbour is dropped.
      advance = g->advance * k;
    }
    if (cp == ' ') {
      // In a run of spaces wordEnd stays at the first while breakAt moves past the last, so the
      // whole run vanishes at a break.
      if (prev != ' ') wordEnd = i;
      breakAt = next;
    }
    width += advance;
    prev = cp;
    i = next;
  }
  // Pushed even when empty, so lines holds at least one entry and lines.size() - 1 below can't
  // wrap around.
  lines.push_back({static_cast<uint32_t>(lineStart), TrimmedEnd(text, lineStart, text.size()), 0.0f});

  // Pass 2: line widths.
  glm::vec2 block(0.0f);
  // Measured afresh because the first pass counted trailing spaces, which would push centred and
  // right-aligned lines off.
  for (TextLine& line : lines) {
    float w = 0.0f;
    uint32_t p = 0;
    for (size_t j = line.begin; j < line.end;) {
      const uint32_t cp = Normalise(NextCodepoint(text, j));
      if (cp == '\r') continue;
      w += (font.GetGlyph(cp)->advance + font.Kerning(p, cp)) * k;
      p = cp;
    }
    line.width = w;
    block.x = std::max(block.x, w);
  }
  const float lineHeight = font.LineHeight() * k * style.lineSpacing;
  // Line spacing applies only between baselines, so a single line is just ascent minus descent
  // high.
  block.y = (font.Ascent() - font.Descent()) * k + static_cast<float>(lines.size() - 1) * lineHeight;
  if (!quads) return block;

  // Pass 3: glyph boxes.
  float top = rectSize.y;
  // Here y points up and top is the block's upper edge: a block of 40 in a rectangle of 100 gets
  // top 70, leaving 30 above and 30 below.
  if (style.vertical == VerticalAlign::Middle)
    top = (rectSize.y + block.y) * 0.5f;
  else if (style.vertical == VerticalAlign::Bottom)
    top = block.y;
  for (size_t n = 0; n < lines.size(); ++n) {
    const TextLine& line = lines[n];
    const float baseline = top - font.Ascent() * k - static_cast<float>(n) * lineHeight;
    float pen = 0.0f;
    if (style.horizontal == HorizontalAlign::Center)
      pen = (rectSize.x - line.width) * 0.5f;
    else if (style.horizontal == HorizontalAlign::Right)
      pen = rectSize.x - line.width;
    uint32_t p = 0;
    for (size_t j = line.begin; j < line.end;) {
      const uint32_t cp = Normalise(NextCodepoint(text, j));
      if (cp == '\r') continue;
      const Glyph* g = font.GetGlyph(cp);
      pen += font.Kerning(p, cp) * k;
      if (g->HasBitmap()) {
        GlyphQuad q;
        q.lo = {pen + g->left * k, baseline + g->bottom * k};
        q.hi = q.lo + glm::vec2(g->width, g->height) * k;
        q.pageX = g->pageX;
        q.pageY = g->pageY;
        q.pageW = static_cast<int>(g->width);
        q.pageH = static_cast<int>(g->height);
        quads->push_back(q);
      }
      pen += g->advance * k;
      p = cp;
    }
  }
  return block;
}

}  // namespace Platform::UI
