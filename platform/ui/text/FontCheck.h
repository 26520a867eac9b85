#pragma once
// The rasteriser reads a font's tables where the file's own offsets and counts point, without
// looking whether they stay inside the file. So before a font reaches it, every part it can read is
// looked at here: the table directory, the character map it picks, the glyph locations and outlines
// (composite glyphs without cycles), the metrics, and the kerning tables (kern and GPOS pair
// adjustments). A font that passes is read within its bytes whatever text is drawn with it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Platform::UI::FontCheck {

// The most points a glyph may have, its components' included: the distance field of a glyph costs
// its pixels times its points, and no text font comes near this.
constexpr size_t MAX_GLYPH_POINTS = 4096;
// How deep composite glyphs may nest.
constexpr int MAX_COMPOSITE_DEPTH = 8;

// "" when the font can be read safely; else what is wrong, for the message that refuses it.
std::string Problem(std::span<const uint8_t> font);

}  // namespace Platform::UI::FontCheck
