#pragma once
// One picture inside an atlas texture: where it sits (texture coordinates), how big it is in pixels,
// its pivot and an optional nine-slice border. A cheap value: the texture is shared.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "platform/ui/UITexture.h"

namespace Platform::UI {

struct Sprite {
  std::shared_ptr<const UITexture> texture;
  std::string name;
  // Texture coordinates of the sprite's bottom-left and top-right corners. v runs down the picture,
  // so the bottom-left corner has the larger v.
  glm::vec2 uvBottomLeft{0.0f, 1.0f};
  glm::vec2 uvTopRight{1.0f, 0.0f};
  glm::vec2 size{0.0f};    // pixels; one sprite pixel is one canvas unit at native size
  glm::vec2 pivot{0.5f};   // 0..1 inside the sprite
  glm::vec4 border{0.0f};  // nine-slice insets in pixels: left, bottom, right, top

  bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
  // The texture coordinate of a point given as 0..1 inside the sprite (0, 0 = bottom-left).
  glm::vec2 UvAt(glm::vec2 t) const { return uvBottomLeft + (uvTopRight - uvBottomLeft) * t; }
};

}  // namespace Platform::UI
