/*
 * Evaluates the easing polynomials without any state; apart from rounding, each curve runs from 0
 * at x = 0 to 1 at x = 1.
 */
#include "vorn/util/EasingUtility.h"

namespace Vorn {
namespace {
float Square(float v) { return v * v; }
float Cube(float v) { return v * v * v; }
}  // namespace

float EasingUtility::EaseInQuad(float x) { return x * x; }

float EasingUtility::EaseOutQuad(float x) { return 1.0f - Square(1.0f - x); }

// At x = 0.5 the second half gives 1 - 1 / 2 = 0.5, the value the first half approaches, so the
// curve has no jump.
float EasingUtility::EaseInOutQuad(float x) { return x < 0.5f ? 2.0f * x * x : 1.0f - Square(2.0f - 2.0f * x) / 2.0f; }

float EasingUtility::EaseInCubic(float x) { return Cube(x); }

float EasingUtility::EaseOutCubic(float x) { return 1.0f - Cube(1.0f - x); }

float EasingUtility::EaseInOutCubic(float x) { return x < 0.5f ? 4.0f * Cube(x) : 1.0f - Cube(2.0f - 2.0f * x) / 2.0f; }

float EasingUtility::EaseInBack(float x) { return C3 * Cube(x) - C1 * Square(x); }

float EasingUtility::EaseOutBack(float x) { return 1.0f + C3 * Cube(x - 1.0f) + C1 * Square(x - 1.0f); }

float EasingUtility::EaseInOutBack(float x) {
  // At x = 0.25 this is 0.25 * (3.595 * 0.5 - 2.595) / 2, about -0.1, the dip below 0.
  if (x < 0.5f) return Square(2.0f * x) * ((C2 + 1.0f) * 2.0f * x - C2) / 2.0f;
  // u runs from -1 at the midpoint to 0 at the end.
  const float u = 2.0f * x - 2.0f;
  return (Square(u) * ((C2 + 1.0f) * u + C2) + 2.0f) / 2.0f;
}

}  // namespace Vorn
