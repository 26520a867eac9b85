#pragma once
// A text label drawn in the game's font (DejaVu Sans Bold): its text, size in canvas units, colour,
// alignment inside its rectangle, wrapping, and an optional outline and drop shadow for labels over
// the busy 3-D scene. Best fit shrinks the size until the text fits its rectangle (coin counters
// that grow a digit).
//
// Labels do not catch pointer ray casts unless raycastTarget is set: a caption must not block the
// tap meant for the button or the screen behind it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/text/TextLayout.h"

namespace Platform::UI {

class Text : public Graphic {
 public:
  Text();
  std::string_view TypeName() const override { return "Text"; }
  void ReadFields(FieldReader& fields) override;
  void CopyStateFrom(const Component& original, const CloneContext& context) override;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size);
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment);
  bool Wrap() const { return _wrap; }
  void SetWrap(bool on);
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);
  bool BestFit() const { return _bestFit; }
  void SetBestFit(bool on, float minFontSize);

  bool Outline() const { return _outline; }
  void SetOutline(bool on, const Color& color, float width);
  bool Shadow() const { return _shadow; }
  void SetShadow(bool on, const Color& color, glm::vec2 offset);

  // The size the text needs on one line per paragraph (no wrapping), in canvas units.
  glm::vec2 PreferredSize() const;
  // The size actually used after best fit.
  float ResolvedFontSize() const;

  void PopulateMesh(UIMeshBuilder& mesh, const UIRect& rect, float alpha) const override;

 private:
  TextStyle Style(float fontSize) const;
  void Relayout(glm::vec2 rectSize) const;

  std::string _text;
  float _fontSize = 48.0f;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  bool _wrap = true;
  float _lineSpacing = 1.0f;
  bool _bestFit = false;
  float _minFontSize = 10.0f;
  bool _outline = false;
  Color _outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float _outlineWidth = 4.0f;
  bool _shadow = false;
  Color _shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 _shadowOffset{4.0f, -4.0f};

  // The last layout, kept until the text, the style or the rectangle change.
  mutable std::vector<GlyphQuad> _quads;
  mutable std::vector<TextLine> _lines;
  mutable bool _dirty = true;
  mutable glm::vec2 _laidOutSize{-1.0f};
  mutable float _resolvedSize = 0.0f;
};

}  // namespace Platform::UI
