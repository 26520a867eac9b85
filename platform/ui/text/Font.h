#pragma once
// A TrueType font whose glyphs are baked on first use as signed distance fields into one glyph page.
// One bake serves every size: the shader turns the distance into a sharp edge at whatever scale the
// glyph is drawn, so a 300-unit HUD number is as crisp as a 30-unit label, and outlines cost nothing
// but a second, wider threshold.
//
// Sizes here are in baked pixels (the font drawn BAKE_SIZE pixels from descender to ascender);
// multiply by fontSize / BAKE_SIZE for a label.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/UITexture.h"

namespace Platform::UI {

struct Glyph {
  float advance = 0.0f;
  // The baked bitmap's box relative to the pen on the baseline, y up; empty for blanks.
  float left = 0.0f, bottom = 0.0f, width = 0.0f, height = 0.0f;
  // Its place on the glyph page, in pixels from the page's top-left corner.
  int pageX = 0, pageY = 0;
  bool HasBitmap() const { return width > 0 && height > 0; }
};

class Font {
 public:
  static constexpr float BAKE_SIZE = 64.0f;
  static constexpr int SDF_PADDING = 8;          // baked pixels of distance kept around each glyph
  static constexpr int SDF_ON_EDGE = 128;        // the stored value on the outline
  static constexpr float SDF_PER_PIXEL = 16.0f;  // stored units per baked pixel of distance
  static constexpr int PAGE_SIZE = 1024;
  static constexpr int MAX_PAGE_SIZE = 2048;
  // A glyph wider or taller than this at the baked size is drawn as a blank.
  static constexpr float MAX_GLYPH_PIXELS = 8.0f * BAKE_SIZE;

  // DejaVu Sans Bold: the game's font from the assets ("Common/Fonts/DejaVuSans-Bold"), else the
  // system's copy. When neither exists, one warning says so and text draws nothing.
  static Font& Default();
  static std::unique_ptr<Font> FromBytes(std::vector<uint8_t> ttf, std::string name);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool IsValid() const { return _valid; }
  const std::string& Name() const { return _name; }
  float Ascent() const { return _ascent; }
  float Descent() const { return _descent; }  // negative
  float LineGap() const { return _lineGap; }
  float LineHeight() const { return _ascent - _descent + _lineGap; }

  // The glyph for a code point, baked now if it is new. Code points the font lacks show its
  // missing-glyph box. Never null on a valid font.
  const Glyph* GetGlyph(uint32_t codepoint);
  float Kerning(uint32_t left, uint32_t right) const;

  const std::shared_ptr<UITexture>& Page() const { return _page; }

 private:
  Font() = default;
  Glyph Bake(uint32_t codepoint);
  // The glyph stb should read for a code point: one of the font's glyphs, else 0.
  int GlyphIndex(uint32_t codepoint) const;
  bool Place(int w, int h, int& x, int& y);

  struct Impl;
  std::unique_ptr<Impl> _impl;
  std::string _name;
  bool _valid = false;
  float _ascent = 0, _descent = 0, _lineGap = 0;
  std::shared_ptr<UITexture> _page;
  std::vector<Glyph> _ascii;  // the printable ASCII range, baked up front
  std::unordered_map<uint32_t, Glyph> _others;
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
  bool _fullWarned = false;
};

}  // namespace Platform::UI
