#pragma once
// Collects the triangles of every graphic of a frame, already in screen pixels, into one vertex list
// split into as few batches as possible. A batch ends only where the sprite texture or the clip
// rectangle changes: plain colour and text draw with any sprite texture bound (the font sits on a
// second texture unit), so a panel with labels on it stays one draw call.
//
// No GL here: the renderer uploads what this builds, and tests can read it.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/UIRect.h"

namespace Platform {
class Camera;
}  // namespace Platform

namespace Platform::UI {

class UITexture;
class Canvas;

enum class VertexMode : int { Sprite = 0, Glyph = 1, Solid = 2 };

struct UIVertex {
  glm::vec2 position;  // screen pixels
  glm::vec2 uv;
  uint8_t color[4];  // straight (not premultiplied) RGBA
  float mode;        // VertexMode
  float sdfScale;    // glyphs: screen pixels per pixel of the baked distance field
  float sdfEdge;     // glyphs: where the edge lies, in baked pixels (negative: an outline)
};

struct UIBatch {
  const UITexture* texture = nullptr;  // sprite texture of the batch, none when it needs none
  bool clipped = false;
  UIRect clip;  // screen pixels
  uint32_t first = 0;
  uint32_t count = 0;
};

class UIMeshBuilder {
 public:
  void Clear();

  // Where the next primitives sit: their local space mapped through the node's transform into the
  // canvas and on to the screen.
  void SetTransform(const glm::mat4& localToCanvas, const Canvas& canvas);
  // The same for a world-space canvas: local space through the node's world transform, then through
  // the camera onto a screen of screenSize pixels. The camera must live while the mesh is built.
  void SetWorldTransform(const glm::mat4& localToWorld, const Camera& camera, glm::vec2 screenSize);
  // Screen pixels per local unit of the current transform (for crisp text at any scale).
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  void SetClip(bool clipped, const UIRect& screenClip);
  // Local point to screen pixels under the current transform.
  glm::vec2 ToScreen(glm::vec2 local) const;

  struct Style {
    Color color{1.0f};
    VertexMode mode = VertexMode::Solid;
    const UITexture* texture = nullptr;  // Sprite mode only
    float sdfScale = 1.0f;
    float sdfEdge = 0.0f;
  };
  // An axis-aligned quad of local space with texture coordinates at its bottom-left and top-right.
  void AddQuad(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi, const Style& style);
  void AddTriangle(const glm::vec2 (&p)[3], const glm::vec2 (&uv)[3], const Style& style);

  const std::vector<UIVertex>& Vertices() const { return _vertices; }
  const std::vector<UIBatch>& Batches() const { return _batches; }

 private:
  UIBatch& BatchFor(const Style& style);
  void Push(glm::vec2 screen, glm::vec2 uv, const Style& style, const uint8_t (&rgba)[4]);
  bool Culled(const glm::vec2* screen, int count) const;

  std::vector<UIVertex> _vertices;
  std::vector<UIBatch> _batches;
  glm::mat4 _localToCanvas{1.0f};
  const Camera* _worldCamera = nullptr;  // set only while a world-space graphic is being added
  mutable bool _behindCamera = false;    // a corner of the primitive being added lies behind it
  glm::vec2 _screenCentre{0.0f};
  float _scale = 1.0f;
  float _pixelsPerUnit = 1.0f;
  bool _clipped = false;
  UIRect _clip;
};

}  // namespace Platform::UI
