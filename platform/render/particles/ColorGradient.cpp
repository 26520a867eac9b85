/*
 * Builds colour gradients, either from code with one or two keys or from a template's key list,
 * which is checked key by key into a temporary and copied over only at the end.
 */
#include "platform/render/particles/ColorGradient.h"

#include <fmt/format.h>

#include "platform/templates/FieldValue.h"

namespace Platform {

ColorGradient ColorGradient::Constant(const Color& c) {
  ColorGradient g;
  g.AddKey(0.0f, c);
  return g;
}

ColorGradient ColorGradient::TwoKeys(const Color& from, const Color& to) {
  ColorGradient g;
  g.AddKey(0.0f, from);
  g.AddKey(1.0f, to);
  return g;
}

bool ColorGradient::Read(const FieldValue& v) {
  if (!v.IsArray() || v.Size() == 0) return v.Expected("a list of keys [t, r, g, b(, a)]"), false;
  if (v.Size() > MAX_KEYS)
    return v.Complain(fmt::format("has {} keys, more than the {} it can hold", v.Size(), MAX_KEYS)), false;
  ColorGradient g;
  for (size_t i = 0; i < v.Size(); ++i) {
    const FieldValue k = v.Item(i, "key");
    if (!k.IsArray() || k.Size() < 4 || k.Size() > 5) return k.Expected("[t, r, g, b] or [t, r, g, b, a]"), false;
    // Alpha starts at 1, so a four-number key is opaque.
    float n[5] = {0, 0, 0, 0, 1};
    for (size_t c = 0; c < k.Size(); ++c)
      if (!k.Item(c, "number").Get(n[c])) return false;
    if (n[0] < 0.0f || n[0] > 1.0f) return k.Complain(fmt::format("has time {} outside 0..1", n[0])), false;
    // Equal times pass: keys at 0.5 and 0.5 make a hard step. Since the size was checked above,
    // only a descending time can fail here.
    if (!g.AddKey(n[0], Color(n[1], n[2], n[3], n[4]))) return k.Complain("comes before the key ahead of it"), false;
  }
  *this = g;
  return true;
}

}  // namespace Platform
