#pragma once
// One segment of the bonus roulette: the multiplier it gives and the span of the bar it covers.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/core/Component.h"

namespace Project {

class RouletteHitArea : public Platform::Component {
 public:
  static constexpr std::string_view TYPE_NAME = "RouletteHitArea";
  // The box a segment covers, in the segment's own space.
  struct BoxCollider {
    glm::vec2 offset{0.0f};
    glm::vec2 size{0.0f};
  };
  std::string_view TypeName() const override { return TYPE_NAME; }
  void ReadFields(Platform::FieldReader& fields) override;

  int BonusCoef() const { return _bonusCoef; }
  // Whether the needle, at this position in the space the segments share, points into the segment.
  // Only x counts: the needle moves sideways along the bar.
  bool IsHitByLocalPosition(const glm::vec3& cursorLocalPosition) const;

 private:
  int _bonusCoef = 1;
  BoxCollider _boxCollider;
};

}  // namespace Project
