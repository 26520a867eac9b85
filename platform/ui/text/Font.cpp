#include "platform/ui/text/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <filesystem>

#include "platform/device/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/RegularFile.h"
#include "platform/ui/text/FontCheck.h"

namespace Platform::UI {
namespace {
constexpr const char* FONT_RESOURCE = "Common/Fonts/DejaVuSans-Bold";
constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int GLYPH_GAP = 1;  // empty pixels between glyphs so filtering never bleeds
}  // namespace

struct Font::Impl {
  // stb_truetype keeps a pointer into these bytes instead of copying them, so they must be in
  // their final place before stbtt_InitFont and stay unchanged as long as info is used.
  std::vector<uint8_t> data;
  stbtt_fontinfo info{};
  float scale = 1.0f;  // font units to baked pixels
};

// Defined below Impl, because destroying it needs the complete type.
Font::~Font() = default;

std::unique_ptr<Font> Font::FromBytes(std::vector<uint8_t> ttf, std::string name) {
  std::unique_ptr<Font> font(new Font());
  font->_name = std::move(name);
  font->_impl = std::make_unique<Impl>();
  Impl& impl = *font->_impl;
  impl.data = std::move(ttf);
  // The rasteriser trusts the file's offsets: a font is looked over in full before it gets there.
  if (const std::string problem = FontCheck::Problem(impl.data); !problem.empty()) {
    Log::Warningf("Font '{}' is not a readable TrueType file ({}); text will not be drawn.", font->_name, problem);
    return font;
  }
  if (!stbtt_InitFont(&impl.info, impl.data.data(), 0)) {
    Log::Warningf("Font '{}' is not a readable TrueType file; text will not be drawn.", font->_name);
    return font;
  }
  impl.scale = stbtt_ScaleForPixelHeight(&impl.info, BAKE_SIZE);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
  font->_ascent = static_cast<float>(ascent) * impl.scale;
  font->_descent = static_cast<float>(descent) * impl.scale;
  font->_lineGap = static_cast<float>(gap) * impl.scale;
  font->_page = std::make_shared<UITexture>(PAGE_SIZE, PAGE_SIZE, TextureFormat::R8);
  font->_valid = true;
  font->_ascii.reserve(95);
  for (uint32_t c = 32; c < 127; ++c) font->_ascii.push_back(font->Bake(c));
  return font;
}

Font& Font::Default() {
  // Runs once, on the first call: the bundled resource, then the system's copy, then an invalid
  // font made from no bytes.
  static std::unique_ptr<Font> font = [] {
    if (auto bytes = Resources::LoadBytes(FONT_RESOURCE, "ttf")) return FromBytes(std::move(*bytes), FONT_RESOURCE);
    // Read as every other file is: only when it is a regular file, never waiting on a FIFO.
    const FileBytes file = ReadRegularFile(SYSTEM_FONT);
    if (file.Ok()) return FromBytes(std::vector<uint8_t>(file.bytes.begin(), file.bytes.end()), SYSTEM_FONT);
    Log::Warningf("Font '{}.ttf' not found (nor {}); text will not be drawn.", FONT_RESOURCE, SYSTEM_FONT);
    return FromBytes({}, FONT_RESOURCE);
  }();
  return *font;
}

// Packs glyphs in rows from left to right, each new row below the tallest glyph of the last. The
// page is square, so its width bounds both directions. Each failed pass doubles the page until the
// glyph fits or the limit is reached; x and y are written only on success.
bool Font::Place(int w, int h, int& x, int& y) {
  for (;;) {
    const int size = _page->Width();
    if (_shelfX + w + GLYPH_GAP > size) {  // next shelf
      _shelfX = 0;
      _shelfY += _shelfHeight + GLYPH_GAP;
      _shelfHeight = 0;
    }
    if (_shelfY + h + GLYPH_GAP <= size && w + GLYPH_GAP <= size) {
      // The gap goes before the glyph: one 30 wide on an empty shelf covers 1 to 30, and the next
      // starts at 32.
      x = _shelfX + GLYPH_GAP;
      y = _shelfY + GLYPH_GAP;
      _shelfX += w + GLYPH_GAP;
      _shelfHeight = std::max(_shelfHeight, h);
      return true;
    }
    if (size >= MAX_PAGE_SIZE) return false;
    // A larger page keeps every placed glyph where it is (their pixel places stay valid); new
    // shelves start below the old area.
    _page->Grow(size * 2, size * 2);
    _shelfX = 0;
    _shelfY = size;
    _shelfHeight = 0;
  }
}

Glyph Font::Bake(uint32_t codepoint) {
  Glyph g;
  Impl& impl = *_impl;
  const int index = GlyphIndex(codepoint);
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&impl.info, index, &advance, &bearing);
  g.advance = static_cast<float>(advance) * impl.scale;
  // A glyph far larger than the size it is baked at would cost its distance field for nothing (and a
  // damaged box could ask for gigabytes): it is drawn as a blank.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (stbtt_GetGlyphBox(&impl.info, index, &x0, &y0, &x1, &y1) &&
      (x1 < x0 || y1 < y0 || static_cast<float>(x1 - x0) * impl.scale > MAX_GLYPH_PIXELS ||
       static_cast<float>(y1 - y0) * impl.scale > MAX_GLYPH_PIXELS))
    return g;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf =
      stbtt_GetGlyphSDF(&impl.info, impl.scale, index, SDF_PADDING, SDF_ON_EDGE, SDF_PER_PIXEL, &w, &h, &xoff, &yoff);
  if (!sdf) return g;  // a blank: space, tab
  int x = 0, y = 0;
  if (Place(w, h, x, y)) {
    auto& px = _page->Pixels();
    const int stride = _page->Width();
    for (int row = 0; row < h; ++row)
      std::copy_n(sdf + row * w, w, px.begin() + (static_cast<std::ptrdiff_t>(y + row) * stride + x));
    _page->MarkChanged();
    g.pageX = x;
    g.pageY = y;
    g.left = static_cast<float>(xoff);
    g.bottom = static_cast<float>(-(yoff + h));
    g.width = static_cast<float>(w);
    g.height = static_cast<float>(h);
  } else if (!_fullWarned) {
    _fullWarned = true;
    Log::Warningf("Font '{}': the glyph page is full; further new characters are not drawn.", _name);
  }
  stbtt_FreeSDF(sdf, nullptr);
  return g;
}

const Glyph* Font::GetGlyph(uint32_t codepoint) {
  if (!_valid) return nullptr;
  if (codepoint >= 32 && codepoint < 127) return &_ascii[codepoint - 32];
  auto it = _others.find(codepoint);
  // Blanks and glyphs that found no room are cached as well, so they are not baked again.
  if (it == _others.end()) it = _others.emplace(codepoint, Bake(codepoint)).first;
  return &it->second;
}

int Font::GlyphIndex(uint32_t codepoint) const {
  // The character map may name glyphs the font does not have: those are the missing glyph, 0.
  const int index = stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(std::min<uint32_t>(codepoint, 0x10ffff)));
  return index > 0 && index < _impl->info.numGlyphs ? index : 0;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  if (!_valid || left == 0) return 0.0f;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&_impl->info, GlyphIndex(left), GlyphIndex(right))) *
         _impl->scale;
}

}  // namespace Platform::UI
