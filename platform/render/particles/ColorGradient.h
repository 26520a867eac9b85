#pragma once
// A colour over a normalised time 0..1, from a few keys: how a particle's tint and alpha change over
// its life, or a trail's along its length. Fixed capacity, so evaluating it never allocates.

#include "platform/core/Color.h"
#include "platform/render/particles/KeyTrack.h"

namespace Platform {

class FieldValue;

class ColorGradient {
 public:
  static constexpr int MAX_KEYS = KeyTrack<Color>::MAX_KEYS;

  ColorGradient() = default;
  static ColorGradient Constant(const Color& c);
  static ColorGradient TwoKeys(const Color& from, const Color& to);

  // Keys as [[t, r, g, b], [t, r, g, b, a], ...] with t in 0..1, ascending. False (with the problem
  // reported, and this gradient unchanged) on anything else.
  bool Read(const FieldValue& v);

  bool AddKey(float time, const Color& c) { return _keys.AddKey(time, c); }
  int KeyCount() const { return _keys.KeyCount(); }
  // No keys: constant white.
  Color Evaluate(float t) const { return _keys.Evaluate(t, Color(1.0f)); }

 private:
  KeyTrack<Color> _keys;
};

}  // namespace Platform
