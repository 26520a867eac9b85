#pragma once
// A number over a normalised time 0..1 from a few linearly joined keys: a particle's size over its
// life, a trail's width along its length. Fixed capacity, so evaluating it never allocates.

#include "platform/render/particles/KeyTrack.h"

namespace Platform {

class FieldValue;

class FloatCurve {
 public:
  static constexpr int MAX_KEYS = KeyTrack<float>::MAX_KEYS;

  FloatCurve() = default;
  static FloatCurve Constant(float v);
  static FloatCurve Linear(float from, float to);

  // A number (constant) or keys [[t, v], ...] with t in 0..1, ascending. False (with the problem
  // reported, and this curve unchanged) on anything else.
  bool Read(const FieldValue& v);

  bool AddKey(float time, float value) { return _keys.AddKey(time, value); }
  int KeyCount() const { return _keys.KeyCount(); }
  // No keys: constant 1.
  float Evaluate(float t) const { return _keys.Evaluate(t, 1.0f); }

 private:
  KeyTrack<float> _keys;
};

}  // namespace Platform
