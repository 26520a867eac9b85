#pragma once
// Places the glyphs of a label inside its rectangle: line breaks at newlines and, when wrapping, at
// spaces (a word longer than the line is broken between letters), then horizontal and vertical
// alignment. Works on the CPU only, so labels can be measured without a window.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace Platform::UI {

class Font;

enum class HorizontalAlign : int { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlign : int { Top = 0, Middle = 1, Bottom = 2 };

struct TextStyle {
  float fontSize = 48.0f;  // canvas units from descender to ascender
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;
};

// One glyph to draw: its box in the rectangle (origin at the rectangle's lower-left corner) and its
// place on the font's glyph page in pixels.
struct GlyphQuad {
  glm::vec2 lo{0.0f}, hi{0.0f};
  int pageX = 0, pageY = 0, pageW = 0, pageH = 0;
};

struct TextLine {
  uint32_t begin = 0, end = 0;  // bytes of the text, trailing spaces left out
  float width = 0.0f;
};

class TextLayout {
 public:
  // Fills quads (when given) and returns the size of the text block. lines is scratch space the
  // caller keeps, so laying out every frame allocates nothing once it has grown.
  static glm::vec2 Run(Font& font, std::string_view text, const TextStyle& style, glm::vec2 rectSize,
                       std::vector<GlyphQuad>* quads, std::vector<TextLine>& lines);
  // Decodes the code point at byte i and moves i past it. A malformed sequence reads as U+FFFD and
  // moves on by one byte, so no text can stall or overrun the decoder.
  static uint32_t NextCodepoint(std::string_view text, size_t& i);
};

}  // namespace Platform::UI
