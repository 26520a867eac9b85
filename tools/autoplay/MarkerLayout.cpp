/*
 * Turns a finger position into marker positions and back, using linear formulas and fixed tables
 * of slots for one to five counter markers. The forward path goes from touch to catch marker to
 * counter marker. The way back undoes it in reverse, CatchMarkerForCounter first and then
 * FingerFor or StartFor. Each inverse has to change together with its forward formula.
 */
#include "tools/autoplay/MarkerLayout.h"

#include <array>

namespace Autoplay {
namespace {

constexpr std::array<glm::vec2, 1> FORMATION_1 = {glm::vec2{0.0f, 0.0f}};
constexpr std::array<glm::vec2, 2> FORMATION_2 = {glm::vec2{-2.5f, 0.0f}, glm::vec2{2.5f, 0.0f}};
constexpr std::array<glm::vec2, 3> FORMATION_3 = {glm::vec2{0.0f, 0.0f}, glm::vec2{-4.0f, 0.0f}, glm::vec2{4.0f, 0.0f}};
// Inner pair first, outer pair after, so index order is not left to right: the row reads 2, 0, 1,
// 3.
constexpr std::array<glm::vec2, 4> FORMATION_4 = {glm::vec2{-1.66f, 0.0f}, glm::vec2{1.66f, 0.0f},
                                                  glm::vec2{-5.0f, 0.0f}, glm::vec2{5.0f, 0.0f}};
constexpr std::array<glm::vec2, 5> FORMATION_5 = {glm::vec2{0.0f, 0.0f}, glm::vec2{-3.0f, 0.0f}, glm::vec2{3.0f, 0.0f},
                                                  glm::vec2{-6.0f, 0.0f}, glm::vec2{6.0f, 0.0f}};

constexpr std::array<glm::vec2, 1> BOSS_FORMATION_1 = {glm::vec2{0.0f, 0.0f}};
constexpr std::array<glm::vec2, 2> BOSS_FORMATION_2 = {glm::vec2{0.0f, -2.0f}, glm::vec2{0.0f, 2.0f}};
constexpr std::array<glm::vec2, 3> BOSS_FORMATION_3 = {glm::vec2{0.0f, 0.0f}, glm::vec2{0.0f, -3.0f},
                                                       glm::vec2{0.0f, 3.0f}};
constexpr std::array<glm::vec2, 4> BOSS_FORMATION_4 = {glm::vec2{0.0f, -1.66f}, glm::vec2{0.0f, 1.66f},
                                                       glm::vec2{0.0f, -5.0f}, glm::vec2{0.0f, 5.0f}};
constexpr std::array<glm::vec2, 5> BOSS_FORMATION_5 = {glm::vec2{0.0f, 0.0f}, glm::vec2{0.0f, -3.0f},
                                                       glm::vec2{0.0f, 3.0f}, glm::vec2{0.0f, -6.0f},
                                                       glm::vec2{0.0f, 6.0f}};

// The spans point at the constant tables above, so callers may keep them.
std::span<const glm::vec2> BossCounterFormation(int count) {
  switch (count) {
    case 1: return BOSS_FORMATION_1;
    case 2: return BOSS_FORMATION_2;
    case 3: return BOSS_FORMATION_3;
    case 4: return BOSS_FORMATION_4;
    case 5: return BOSS_FORMATION_5;
    default: return {};
  }
}

}  // namespace

std::span<const glm::vec2> CounterFormation(int count, bool bossFormation) {
  if (bossFormation) return BossCounterFormation(count);
  switch (count) {
    case 1: return FORMATION_1;
    case 2: return FORMATION_2;
    case 3: return FORMATION_3;
    case 4: return FORMATION_4;
    case 5: return FORMATION_5;
    default: return {};
  }
}

glm::vec2 MarkerLayout::CatchMarker(glm::vec2 touch, glm::vec2 start) const {
  return touch + catchOffset + (touch - start) * dragCoef;
}

glm::vec2 MarkerLayout::FingerFor(glm::vec2 marker, glm::vec2 start) const {
  // marker = touch + offset + (touch - start) * coef, solved for touch.
  return (marker - catchOffset + start * dragCoef) / (1.0f + dragCoef);
}

glm::vec2 MarkerLayout::StartFor(glm::vec2 marker, glm::vec2 low, glm::vec2 high) const {
  glm::vec2 start = StartFor(marker);
  for (int axis = 0; axis < 2; ++axis) {
    if (start[axis] >= low[axis] && start[axis] <= high[axis]) continue;
    // The finger ends on the edge: marker = edge + offset + (edge - start) * coef, solved for start.
    const float edge = start[axis] < low[axis] ? low[axis] : high[axis];
    // With low 0, offset 120 and coef 1.35, marker 50 would need a start at -70; this gives 70 /
    // 1.35, about 51.9, and dragging to 0 brings the marker to 50. It divides by dragCoef, which
    // must not be zero.
    start[axis] = (edge * (1.0f + dragCoef) + catchOffset[axis] - marker[axis]) / dragCoef;
    // A marker too far out stays out of reach even so; the start then stops at the screen's limit.
    start[axis] = start[axis] < low[axis] ? low[axis] : start[axis] > high[axis] ? high[axis] : start[axis];
  }
  return start;
}

glm::vec2 MarkerLayout::CounterMarker(glm::vec2 catchMarker, int count, int index) const {
  const auto row = CounterFormation(count, bossFormation);
  // An index outside the row falls back to the row's centre.
  const glm::vec2 slot = index >= 0 && index < static_cast<int>(row.size()) ? row[index] : glm::vec2(0.0f);
  return catchMarker + (counterOffset + slot * formationUnit) * canvasScale;
}

glm::vec2 MarkerLayout::CatchMarkerForCounter(glm::vec2 target, int count, int index) const {
  // The counter marker moves one for one with the catch marker, so its place for a catch marker at
  // zero is the whole offset to take away.
  return target - (CounterMarker(glm::vec2(0.0f), count, index));
}

}  // namespace Autoplay
