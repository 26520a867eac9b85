/*
 * Lays out a string into glyph quads and draws them as up to three layers: shadow, outline and
 * fill. Setters that affect the layout only mark it dirty; Relayout does the work when a draw or
 * ResolvedFontSize asks, and again when the rectangle's size changes. The quads are relative to
 * the rectangle's lower corner, so moving the text or changing its colours reuses them.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/templates/FieldReader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIMeshBuilder.h"
#include "platform/ui/text/Font.h"

namespace Platform::UI {
namespace {
// A NaN or infinity gives the fallback, which the font size, spacing and best-fit setters use to
// keep the current value; finite input is clamped, so a font size of 5000 becomes 2000.
float Sane(float v, float fallback, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }
constexpr float MAX_FONT_SIZE = 2000.0f;
}  // namespace

Text::Text() { _raycastTarget = false; }

void Text::ReadFields(FieldReader& fields) {
  Graphic::ReadFields(fields);
  fields.Read("text", _text);
  fields.Read("fontSize", _fontSize);
  fields.ReadEnum("alignment", _alignment, TEXT_ANCHOR_NAMES);
  fields.Read("wrap", _wrap);
  fields.Read("lineSpacing", _lineSpacing);
  fields.Read("bestFit", _bestFit);
  fields.Read("minFontSize", _minFontSize);
  fields.Read("outline", _outline);
  fields.Read("outlineColor", _outlineColor);
  fields.Read("outlineWidth", _outlineWidth);
  fields.Read("shadow", _shadow);
  fields.Read("shadowColor", _shadowColor);
  fields.Read("shadowOffset", _shadowOffset);
  _fontSize = Sane(_fontSize, 48.0f, 0.0f, MAX_FONT_SIZE);
  _minFontSize = Sane(_minFontSize, 10.0f, 1.0f, MAX_FONT_SIZE);
  _lineSpacing = Sane(_lineSpacing, 1.0f, 0.0f, 10.0f);
  _outlineWidth = Sane(_outlineWidth, 0.0f, 0.0f, 100.0f);
  _dirty = true;
}

void Text::SetText(std::string text) {
  // Setting the same string again costs no new layout.
  if (text == _text) return;
  _text = std::move(text);
  _dirty = true;
}

void Text::SetFontSize(float size) {
  _fontSize = Sane(size, _fontSize, 0.0f, MAX_FONT_SIZE);
  _dirty = true;
}

void Text::SetAlignment(TextAnchor alignment) {
  _alignment = alignment;
  _dirty = true;
}

void Text::SetWrap(bool on) {
  _wrap = on;
  _dirty = true;
}

void Text::SetLineSpacing(float spacing) {
  _lineSpacing = Sane(spacing, _lineSpacing, 0.0f, 10.0f);
  _dirty = true;
}

void Text::SetBestFit(bool on, float minFontSize) {
  _bestFit = on;
  _minFontSize = Sane(minFontSize, _minFontSize, 1.0f, MAX_FONT_SIZE);
  _dirty = true;
}

void Text::SetOutline(bool on, const Color& color, float width) {
  _outline = on;
  _outlineColor = color;
  // No dirty mark: outline and shadow are applied in PopulateMesh and do not enter the layout.
  _outlineWidth = Sane(width, 0.0f, 0.0f, 100.0f);
}

void Text::SetShadow(bool on, const Color& color, glm::vec2 offset) {
  _shadow = on;
  _shadowColor = color;
  _shadowOffset = offset;
}

TextStyle Text::Style(float fontSize) const {
  TextStyle s;
  s.fontSize = fontSize;
  // The anchors count in rows of three: value 5 gives horizontal 5 % 3 = 2 and vertical 5 / 3 = 1.
  const int a = static_cast<int>(_alignment);
  s.horizontal = static_cast<HorizontalAlign>(a % 3);
  s.vertical = static_cast<VerticalAlign>(a / 3);
  s.wrap = _wrap;
  s.lineSpacing = _lineSpacing;
  return s;
}

glm::vec2 Text::PreferredSize() const {
  TextStyle s = Style(_fontSize);
  // Measures at the authored font size, not the best-fit one, with line breaks from wrapping
  // turned off. Passing no quad list leaves the cached quads alone; _lines is only scratch space.
  s.wrap = false;
  return TextLayout::Run(Font::Default(), _text, s, glm::vec2(0.0f), nullptr, _lines);
}

float Text::ResolvedFontSize() const {
  const RectTransform* rt = GetRectTransform();
  Relayout(rt ? rt->Size() : glm::vec2(0.0f));
  return _resolvedSize;
}

void Text::Relayout(glm::vec2 size) const {
  if (!_dirty && size == _laidOutSize) return;
  _dirty = false;
  _laidOutSize = size;
  Font& font = Font::Default();
  float fontSize = _fontSize;
  if (_bestFit && _minFontSize < fontSize) {
    auto fits = [&](float s) {
      // Trial runs produce no quads; the final run below does, at the chosen size. The 0.01 slack
      // keeps rounding from rejecting a block that just fits.
      const glm::vec2 block = TextLayout::Run(font, _text, Style(s), size, nullptr, _lines);
      return block.x <= size.x + 0.01f && block.y <= size.y + 0.01f;
    };
    if (!fits(fontSize)) {
      // Whole canvas units, largest first that fits; the minimum when nothing does.
      float lo = _minFontSize, hi = fontSize;
      // lo is the best size so far and hi one that failed. From 10 to 48 with 30 the largest that
      // fits: 29 fits, 38, 33 and 31 do not, 30 does, leaving lo = 30. The minimum itself is taken
      // untested.
      while (hi - lo > 1.0f) {
        const float mid = std::floor((lo + hi) * 0.5f);
        if (fits(mid))
          lo = mid;
        else
          hi = mid;
      }
      fontSize = lo;
    }
  }
  _resolvedSize = fontSize;
  TextLayout::Run(font, _text, Style(fontSize), size, &_quads, _lines);
}

void Text::PopulateMesh(UIMeshBuilder& mesh, const UIRect& rect, float alpha) const {
  if (_text.empty()) return;
  Relayout(rect.size);
  Font& font = Font::Default();
  if (_quads.empty() || !font.Page()) return;
  const glm::vec2 origin = rect.min;
  const float page = static_cast<float>(font.Page()->Width());
  const float pageH = static_cast<float>(font.Page()->Height());
  const float k = _resolvedSize / Font::BAKE_SIZE;

  UIMeshBuilder::Style style;
  style.mode = VertexMode::Glyph;
  style.sdfScale = mesh.PixelsPerUnit() * k;
  const float maxOutline = static_cast<float>(Font::SDF_PADDING - 1);
  // Dividing by k turns canvas units into units of the baked glyphs: at k = 0.5 a width of 2
  // becomes an edge of -4. The cap keeps the edge inside the distance field's padding, and the k
  // test avoids dividing by zero at font size 0.
  const float outlineEdge = _outline && k > 0 ? -std::min(_outlineWidth / k, maxOutline) : 0.0f;
  const Color fill = _color * _tint;

  auto emit = [&](glm::vec2 offset) {
    for (const GlyphQuad& q : _quads) {
      // Page rows run downwards, so the quad's lower corner takes the larger v.
      const glm::vec2 uvLo(static_cast<float>(q.pageX) / page, static_cast<float>(q.pageY + q.pageH) / pageH);
      const glm::vec2 uvHi(static_cast<float>(q.pageX + q.pageW) / page, static_cast<float>(q.pageY) / pageH);
      mesh.AddQuad(origin + q.lo + offset, origin + q.hi + offset, uvLo, uvHi, style);
    }
  };
  if (_shadow) {
    style.color = _shadowColor;
    // Scaled by the fill's alpha too, so the shadow fades with the text. Its edge is the
    // outline's, giving the shadow the outlined shape.
    style.color.w *= fill.w * alpha;
    style.sdfEdge = outlineEdge;
    emit(_shadowOffset);
  }
  if (_outline && outlineEdge < 0) {
    style.color = _outlineColor;
    style.color.w *= fill.w * alpha;
    style.sdfEdge = outlineEdge;
    emit(glm::vec2(0.0f));
  }
  style.color = fill;
  style.color.w *= alpha;
  style.sdfEdge = 0.0f;
  emit(glm::vec2(0.0f));
}

}  // namespace Platform::UI

namespace Platform::UI {

void Text::CopyStateFrom(const Component& original, const CloneContext& context) {
  Graphic::CopyStateFrom(original, context);
  // Beyond the base state only the string is copied here; font size, alignment and effects keep
  // the clone's own values.
  if (const auto* from = dynamic_cast<const Text*>(&original)) SetText(from->GetText());
}

}  // namespace Platform::UI
