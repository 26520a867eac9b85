/*
 * Builds number curves from code or from template data, where a plain number becomes a one-key
 * curve and a list is checked into a temporary before it replaces the old curve.
 */
#include "platform/render/particles/FloatCurve.h"

#include <fmt/format.h>

#include "platform/templates/FieldValue.h"

namespace Platform {

FloatCurve FloatCurve::Constant(float v) {
  FloatCurve c;
  // One key is enough, because evaluation holds its value flat on both sides.
  c.AddKey(0.0f, v);
  return c;
}

FloatCurve FloatCurve::Linear(float from, float to) {
  FloatCurve c;
  c.AddKey(0.0f, from);
  c.AddKey(1.0f, to);
  return c;
}

bool FloatCurve::Read(const FieldValue& v) {
  if (v.IsNumber()) {
    float c = 0.0f;
    if (!v.Get(c)) return false;
    *this = Constant(c);
    return true;
  }
  if (!v.IsArray() || v.Size() == 0) return v.Expected("a number or a list of keys [t, value]"), false;
  if (v.Size() > MAX_KEYS)
    return v.Complain(fmt::format("has {} keys, more than the {} it can hold", v.Size(), MAX_KEYS)), false;
  FloatCurve curve;
  for (size_t i = 0; i < v.Size(); ++i) {
    const FieldValue k = v.Item(i, "key");
    if (!k.IsArray() || k.Size() != 2) return k.Expected("[t, value]"), false;
    float t = 0.0f, value = 0.0f;
    if (!k.Item(0).Named("time").Get(t) || !k.Item(1).Named("value").Get(value)) return false;
    if (t < 0.0f || t > 1.0f) return k.Complain(fmt::format("has time {} outside 0..1", t)), false;
    // The key count is already within capacity, so a refusal means descending time. Times 0, 0.5,
    // 0.5 are accepted and jump at 0.5.
    if (!curve.AddKey(t, value)) return k.Complain("comes before the key ahead of it"), false;
  }
  *this = curve;
  return true;
}

}  // namespace Platform
