/*
 * Projects quads and triangles to the screen and appends them to a vertex list cut into batches.
 * The caller sets clip and transform first, and both stay in force for the primitives that follow.
 * Each primitive is projected by ToScreen, dropped whole if Culled says so, and otherwise added to
 * the batch BatchFor picks. Clear empties the lists and turns clipping off but keeps the
 * transform.
 */
#include "platform/ui/UIMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Platform::UI {
namespace {
// Rounds and clamps a colour channel: 0.5 becomes 128, anything from 1 up becomes 255.
uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  return v >= 1.0f ? 255 : static_cast<uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

void UIMeshBuilder::Clear() {
  _vertices.clear();
  _batches.clear();
  _clipped = false;
}

void UIMeshBuilder::SetTransform(const glm::mat4& localToCanvas, const Canvas& canvas) {
  // A camera left from an earlier world-space graphic would make ToScreen project canvas
  // coordinates through it.
  _worldCamera = nullptr;
  _localToCanvas = localToCanvas;
  _scale = canvas.ScaleFactor();
  _screenCentre = canvas.ScreenSize() * 0.5f;
  // The lengths of the x and y columns are the scales along those axes, and their mean is used: 2
  // and 4 with a canvas factor of 1.5 give 4.5 pixels per unit.
  const float sx = glm::length(glm::vec2(localToCanvas[0]));
  const float sy = glm::length(glm::vec2(localToCanvas[1]));
  _pixelsPerUnit = _scale * 0.5f * (sx + sy);
}

void UIMeshBuilder::SetClip(bool clipped, const UIRect& screenClip) {
  _clipped = clipped;
  _clip = screenClip;
}

void UIMeshBuilder::SetWorldTransform(const glm::mat4& localToWorld, const Camera& camera, glm::vec2 screenSize) {
  _worldCamera = &camera;
  _localToCanvas = localToWorld;
  _screenCentre = screenSize * 0.5f;
  _scale = 1.0f;
  // Text is rasterised for the size it shows at: one local unit's length on the screen, at the origin.
  const glm::vec3 o = camera.WorldToScreenPoint(glm::vec3(localToWorld * glm::vec4(0, 0, 0, 1)));
  const glm::vec3 x = camera.WorldToScreenPoint(glm::vec3(localToWorld * glm::vec4(1, 0, 0, 1)));
  const glm::vec3 y = camera.WorldToScreenPoint(glm::vec3(localToWorld * glm::vec4(0, 1, 0, 1)));
  // The floor keeps the figure above zero when the three points fall together on the screen.
  _pixelsPerUnit = std::max(1e-4f, 0.5f * (glm::length(glm::vec2(x - o)) + glm::length(glm::vec2(y - o))));
}

glm::vec2 UIMeshBuilder::ToScreen(glm::vec2 local) const {
  if (_worldCamera) {
    const glm::vec3 screen = _worldCamera->WorldToScreenPoint(glm::vec3(_localToCanvas * glm::vec4(local, 0.0f, 1.0f)));
    // This only ever raises the flag, so AddQuad and AddTriangle must lower it before they project
    // their corners.
    if (!(screen.z > 0.0f)) _behindCamera = true;
    return glm::vec2(screen);
  }
  const glm::vec4 c = _localToCanvas * glm::vec4(local, 0.0f, 1.0f);
  return _screenCentre + glm::vec2(c) * _scale;
}

bool UIMeshBuilder::Culled(const glm::vec2* screen, int count) const {
  glm::vec2 lo = screen[0], hi = screen[0];
  for (int i = 1; i < count; ++i) {
    lo = glm::min(lo, screen[i]);
    hi = glm::max(hi, screen[i]);
  }
  if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) return true;
  // A world-space primitive that reaches behind the camera would be flung across the screen.
  if (_behindCamera) return true;
  const glm::vec2 screenSize = _screenCentre * 2.0f;
  // Works on the bounding box, so a primitive partly outside is kept whole and its batch carries
  // the clip rectangle. A box touching the screen's edge stays; one merely touching the clip does
  // not overlap it and goes.
  if (hi.x < 0 || hi.y < 0 || lo.x > screenSize.x || lo.y > screenSize.y) return true;
  return _clipped && !UIRect::FromMinMax(lo, hi).Overlaps(_clip);
}

UIBatch& UIMeshBuilder::BatchFor(const Style& style) {
  const UITexture* needed = style.mode == VertexMode::Sprite ? style.texture : nullptr;
  // Only the last batch may grow: its vertices must stay contiguous, and the drawing order must
  // stay the order of adding.
  if (!_batches.empty()) {
    UIBatch& b = _batches.back();
    const bool sameClip =
        b.clipped == _clipped && (!_clipped || (b.clip.min == _clip.min && b.clip.size == _clip.size));
    const bool textureFits = !needed || !b.texture || b.texture == needed;
    if (sameClip && textureFits) {
      // A batch begun with plain colour or text takes the texture of the first sprite to join.
      // Solid, sprite A, text, sprite A make one batch; a sprite B then starts another.
      if (needed) b.texture = needed;
      return b;
    }
  }
  UIBatch b;
  b.texture = needed;
  b.clipped = _clipped;
  b.clip = _clip;
  b.first = static_cast<uint32_t>(_vertices.size());
  _batches.push_back(b);
  return _batches.back();
}

void UIMeshBuilder::Push(glm::vec2 screen, glm::vec2 uv, const Style& style, const uint8_t (&rgba)[4]) {
  UIVertex v;
  v.position = screen;
  v.uv = uv;
  std::copy_n(rgba, 4, v.color);
  v.mode = static_cast<float>(style.mode);
  v.sdfScale = style.sdfScale;
  v.sdfEdge = style.sdfEdge;
  _vertices.push_back(v);
}

void UIMeshBuilder::AddQuad(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi, const Style& style) {
  // Written as negated tests so that NaN is rejected along with empty or inverted quads and fully
  // transparent colours.
  if (!(hi.x > lo.x) || !(hi.y > lo.y) || !(style.color.w > 0.0f)) return;
  _behindCamera = false;
  const glm::vec2 s[4] = {ToScreen(lo), ToScreen({lo.x, hi.y}), ToScreen(hi), ToScreen({hi.x, lo.y})};
  if (Culled(s, 4)) return;
  const glm::vec2 uv[4] = {uvLo, {uvLo.x, uvHi.y}, uvHi, {uvHi.x, uvLo.y}};
  const uint8_t rgba[4] = {ToByte(style.color.x), ToByte(style.color.y), ToByte(style.color.z), ToByte(style.color.w)};
  UIBatch& b = BatchFor(style);
  // Corners run bottom-left, top-left, top-right, bottom-right. The two triangles share the
  // diagonal from 0 to 2, and its corners are stored twice because there is no index list.
  static constexpr int ORDER[6] = {0, 1, 2, 0, 2, 3};
  for (int i : ORDER) Push(s[i], uv[i], style, rgba);
  // The reference still holds because Push grows _vertices, not _batches. The count must match the
  // vertices pushed, since the next batch starts at the end of that list.
  b.count += 6;
}

void UIMeshBuilder::AddTriangle(const glm::vec2 (&p)[3], const glm::vec2 (&uv)[3], const Style& style) {
  if (!(style.color.w > 0.0f)) return;
  _behindCamera = false;
  const glm::vec2 s[3] = {ToScreen(p[0]), ToScreen(p[1]), ToScreen(p[2])};
  if (Culled(s, 3)) return;
  const uint8_t rgba[4] = {ToByte(style.color.x), ToByte(style.color.y), ToByte(style.color.z), ToByte(style.color.w)};
  UIBatch& b = BatchFor(style);
  for (int i = 0; i < 3; ++i) Push(s[i], uv[i], style, rgba);
  b.count += 3;
}

}  // namespace Platform::UI
