/*
 * Draws a sprite, or a plain colour when there is none, as a single quad, a nine-piece stretched
 * frame or a partly filled shape. PopulateMesh settles the colour, texture and aspect, then picks
 * one path: radial fills build a triangle fan, while the others emit quads cut to the rectangle
 * from FillClip. Bars and sliced sprites therefore share the same clipping, and texture
 * coordinates are cut along with the geometry.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/core/Node.h"
#include "platform/device/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"

namespace Platform::UI {
namespace {

// A quad cut down to the part inside clip, its texture coordinates cut to match.
void AddClippedQuad(UIMeshBuilder& mesh, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi, const UIRect& clip,
                    const UIMeshBuilder::Style& style) {
  // An empty overlap returns before the division by span, so a quad of no width or height never
  // divides by zero. For a quad from 0 to 100 clipped at 40, t1 is 0.4 and the texture is cut at
  // the same 40 percent.
  const glm::vec2 a = glm::max(lo, clip.min), b = glm::min(hi, clip.Max());
  if (!(b.x > a.x) || !(b.y > a.y)) return;
  const glm::vec2 span = hi - lo;
  const glm::vec2 t0 = (a - lo) / span, t1 = (b - lo) / span;
  mesh.AddQuad(a, b, uvLo + (uvHi - uvLo) * t0, uvLo + (uvHi - uvLo) * t1, style);
}

}  // namespace

void Image::ReadFields(FieldReader& fields) {
  Graphic::ReadFields(fields);
  std::string atlasPath(DEFAULT_UI_ATLAS);
  std::string spriteName;
  fields.Read("atlas", atlasPath);
  fields.Read("sprite", spriteName);
  if (!spriteName.empty()) {
    const auto atlas = SpriteAtlas::Load(atlasPath);
    _sprite = atlas->GetSprite(spriteName);
    // A broken atlas has said so already; a missing sprite in a good one is this template's mistake.
    if (!_sprite && atlas->IsValid())
      fields.Warning("sprite",
                     fmt::format("the atlas '{}' has no sprite '{}'; drawn as plain colour", atlasPath, spriteName));
  }
  fields.ReadEnum("imageType", _type,  // "type" names the component itself
                  {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
  fields.ReadEnum("fillMethod", _fillMethod,
                  {{"Horizontal", FillMethod::Horizontal},
                   {"Vertical", FillMethod::Vertical},
                   {"Radial360", FillMethod::Radial360}});
  // The origin's names mean other numbers for a radial fill than for a bar.
  if (_fillMethod == FillMethod::Radial360)
    fields.ReadEnum("fillOrigin", _fillOrigin,
                    {{"Bottom", FillOrigin::RADIAL_BOTTOM},
                     {"Right", FillOrigin::RADIAL_RIGHT},
                     {"Top", FillOrigin::RADIAL_TOP},
                     {"Left", FillOrigin::RADIAL_LEFT}});
  else
    fields.ReadEnum("fillOrigin", _fillOrigin,
                    {{"Left", FillOrigin::LEFT},
                     {"Right", FillOrigin::RIGHT},
                     {"Bottom", FillOrigin::BOTTOM},
                     {"Top", FillOrigin::TOP}});
  fields.Read("fillClockwise", _fillClockwise);
  float amount = _fillAmount;
  fields.Read("fillAmount", amount);
  // Authored amounts go through the setter, so they obey the same 0 to 1 range as amounts set from
  // code.
  SetFillAmount(amount);
  fields.Read("preserveAspect", _preserveAspect);
  fields.Read("borderScale", _borderScale);
  // Written as a negated test so that NaN, as well as zero and negative scales, falls back to 1.
  if (!(_borderScale > 0.0f)) _borderScale = 1.0f;
}

// NaN is handled first because std::clamp would let it through.
void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  if (!_sprite) return;
  if (RectTransform* rt = GetRectTransform()) rt->SetSize(_sprite->size);
}

// The largest centred rectangle with the sprite's proportions. A 200 x 100 sprite in a 300 x 300
// rectangle becomes 300 x 150. Without a sprite, or with an empty size on either side, the
// rectangle comes back unchanged.
UIRect Image::FitAspect(const UIRect& rect) const {
  if (!_sprite || _sprite->size.x <= 0 || _sprite->size.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return rect;
  const float spriteAspect = _sprite->size.x / _sprite->size.y;
  const float rectAspect = rect.size.x / rect.size.y;
  glm::vec2 size = rect.size;
  if (spriteAspect > rectAspect)
    size.y = size.x / spriteAspect;
  else
    size.x = size.y * spriteAspect;
  return {rect.Center() - size * 0.5f, size};
}

UIRect Image::FillClip(const UIRect& rect) const {
  if (_type != ImageType::Filled) return rect;
  UIRect clip = rect;
  const int axis = _fillMethod == FillMethod::Vertical ? 1 : 0;
  // For a bar starting at x 10, 200 wide and a quarter full, kept is 50: filling from the left
  // shows 10 to 60, from the right 160 to 210.
  const float kept = rect.size[axis] * _fillAmount;
  if (_fillOrigin == 1) clip.min[axis] = rect.Max()[axis] - kept;  // from the right, or from the top
  clip.size[axis] = kept;
  return clip;
}

void Image::PopulateMesh(UIMeshBuilder& mesh, const UIRect& nodeRect, float alpha) const {
  UIMeshBuilder::Style style;
  style.color = _color * _tint;
  style.color.w *= alpha;
  const bool textured = _sprite && _sprite->texture;
  if (textured) {
    style.mode = VertexMode::Sprite;
    style.texture = _sprite->texture.get();
  }
  UIRect rect = nodeRect;
  if (_type == ImageType::Filled && _fillAmount <= 0.0f) return;
  // Sliced images ignore preserveAspect, since their middle pieces are meant to stretch. The fit
  // comes before any filling, so the fill amount is a share of the fitted rectangle.
  if (_type != ImageType::Sliced && _preserveAspect) rect = FitAspect(rect);
  if (_type == ImageType::Filled && _fillMethod == FillMethod::Radial360) return PopulateRadial(mesh, rect, style);

  const UIRect clip = FillClip(rect);
  // A filled bar keeps its rounded ends when its sprite is sliced.
  if (_type != ImageType::Simple && textured && _sprite->HasBorder()) return PopulateSliced(mesh, rect, clip, style);
  const glm::vec2 uvLo = textured ? _sprite->uvBottomLeft : glm::vec2(0.0f);
  const glm::vec2 uvHi = textured ? _sprite->uvTopRight : glm::vec2(1.0f);
  AddClippedQuad(mesh, rect.min, rect.Max(), uvLo, uvHi, clip, style);
}

void Image::PopulateSliced(UIMeshBuilder& mesh, const UIRect& rect, const UIRect& clip,
                           const UIMeshBuilder::Style& style) const {
  const Sprite& s = *_sprite;
  // Borders in canvas units, shrunk together when the rectangle is smaller than both of them.
  glm::vec2 lo(s.border.x, s.border.y), hi(s.border.z, s.border.w);
  lo *= _borderScale;
  hi *= _borderScale;
  for (int axis = 0; axis < 2; ++axis) {
    const float total = lo[axis] + hi[axis];
    // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20. The middle column is
    // then empty and AddClippedQuad drops it. Each axis shrinks separately.
    if (total > rect.size[axis] && total > 0) {
      const float k = rect.size[axis] / total;
      lo[axis] *= k;
      hi[axis] *= k;
    }
  }
  const float xs[4] = {rect.min.x, rect.min.x + lo.x, rect.Max().x - hi.x, rect.Max().x};
  const float ys[4] = {rect.min.y, rect.min.y + lo.y, rect.Max().y - hi.y, rect.Max().y};
  // Texture cuts use the unscaled borders, so borderScale and the shrinking above change how large
  // a border is drawn, not which part of the sprite it shows.
  const float us[4] = {0.0f, s.border.x / s.size.x, 1.0f - s.border.z / s.size.x, 1.0f};
  const float vs[4] = {0.0f, s.border.y / s.size.y, 1.0f - s.border.w / s.size.y, 1.0f};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      AddClippedQuad(mesh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, s.UvAt({us[x], vs[y]}),
                     s.UvAt({us[x + 1], vs[y + 1]}), clip, style);
}

void Image::PopulateRadial(UIMeshBuilder& mesh, const UIRect& rect, const UIMeshBuilder::Style& style) const {
  // Angles are taken in the unit square of the rectangle, so the corners sit at 45 degrees whatever
  // the rectangle's shape, and a quarter fill always reaches a corner.
  static constexpr float START[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  const float start = START[std::clamp(_fillOrigin, 0, 3)];
  const float dir = _fillClockwise ? -1.0f : 1.0f;
  const float sweep = _fillAmount * 360.0f;
  // Dividing by the larger component pushes the direction out to the edge of the square from -1 to
  // 1: 0 degrees gives (1, 0) and 45 degrees gives (1, 1).
  auto edgePoint = [](float degrees) {
    const float r = glm::radians(degrees);
    const glm::vec2 d(std::cos(r), std::sin(r));
    return d / std::max(std::abs(d.x), std::abs(d.y));
  };
  glm::vec2 points[8];
  int count = 0;
  points[count++] = edgePoint(start);
  // The first corner past the start in the direction of the sweep, then every 90 degrees.
  float corner = dir > 0 ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 135.0f
                         : std::ceil((start - 45.0f) / 90.0f) * 90.0f - 45.0f;
  if (corner == start) corner += 90.0f * dir;
  // Corners inside the sweep become points of their own, or the outline would cut across them.
  // Half a clockwise fill from the top starts at 90, passes 45 and -45, and ends at -90: four
  // points, three triangles. Stopping at 7 keeps the last slot of points for the end of the sweep.
  while ((corner - start) * dir < sweep && count < 7) {
    points[count++] = edgePoint(corner);
    corner += 90.0f * dir;
  }
  points[count++] = edgePoint(start + dir * sweep);

  const bool textured = style.mode == VertexMode::Sprite;
  auto toLocal = [&](glm::vec2 n) { return rect.Center() + n * rect.size * 0.5f; };
  // Maps the square's -1 to 1 onto the sprite's 0 to 1, so the picture stays in place while the
  // fill uncovers it.
  auto toUv = [&](glm::vec2 n) { return textured ? _sprite->UvAt((n + 1.0f) * 0.5f) : glm::vec2(0.0f); };
  const glm::vec2 centre(0.0f);
  // Each neighbouring pair of outline points forms a triangle with the centre.
  for (int i = 0; i + 1 < count; ++i) {
    const glm::vec2 p[3] = {toLocal(centre), toLocal(points[i]), toLocal(points[i + 1])};
    const glm::vec2 uv[3] = {toUv(centre), toUv(points[i]), toUv(points[i + 1])};
    mesh.AddTriangle(p, uv, style);
  }
}

}  // namespace Platform::UI

namespace Platform::UI {

void Image::CopyStateFrom(const Component& original, const CloneContext& context) {
  Graphic::CopyStateFrom(original, context);
  if (const auto* from = dynamic_cast<const Image*>(&original)) {
    _sprite = from->_sprite;
    SetFillAmount(from->FillAmount());
  }
}

}  // namespace Platform::UI
