#pragma once
// An axis-aligned rectangle: its lower-left corner and its size, in whatever space the caller says
// (a node's own space, canvas units or screen pixels).
#include <algorithm>
#include <glm/vec2.hpp>

namespace Platform::UI {

struct UIRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  bool Overlaps(const UIRect& o) const {
    return min.x < o.min.x + o.size.x && o.min.x < min.x + size.x && min.y < o.min.y + o.size.y &&
           o.min.y < min.y + size.y;
  }
  UIRect Intersect(const UIRect& o) const {
    const glm::vec2 lo(std::max(min.x, o.min.x), std::max(min.y, o.min.y));
    const glm::vec2 hi(std::min(Max().x, o.Max().x), std::min(Max().y, o.Max().y));
    return {lo, glm::vec2(std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y))};
  }
  static UIRect FromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo, hi - lo}; }
};

}  // namespace Platform::UI
