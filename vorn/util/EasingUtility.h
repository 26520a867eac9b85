#pragma once
// The easing curves of every tweened motion in the game. x is the normalised time; it is not
// clamped, so callers that overshoot get the curve's natural continuation.
namespace Vorn {

class EasingUtility {
 public:
  static constexpr float C1 = 1.70158f;
  static constexpr float C2 = C1 * 1.525f;
  static constexpr float C3 = C1 + 1.0f;

  static float EaseInQuad(float x);
  static float EaseOutQuad(float x);
  static float EaseInOutQuad(float x);
  static float EaseInCubic(float x);
  static float EaseOutCubic(float x);
  static float EaseInOutCubic(float x);
  // The back curves overshoot: EaseInBack dips below 0 first, EaseOutBack passes 1 before settling.
  static float EaseInBack(float x);
  static float EaseOutBack(float x);
  static float EaseInOutBack(float x);

  EasingUtility() = delete;
};

}  // namespace Vorn
