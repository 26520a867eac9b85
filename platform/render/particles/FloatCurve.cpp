#include "platform/render/particles/FloatCurve.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Platform {

FloatCurve FloatCurve::Constant(float v) {
  FloatCurve c;
  c.AddKey(0.0f, v);
  return c;
}

FloatCurve FloatCurve::Linear(float from, float to) {
  FloatCurve c;
  c.AddKey(0.0f, from);
  c.AddKey(1.0f, to);
  return c;
}

bool FloatCurve::Parse(const nlohmann::json& j, std::string& error) {
  if (j.is_number()) {
    *this = Constant(j.get<float>());
    return true;
  }
  if (!j.is_array() || j.empty()) {
    error = "expected a number or a list of keys [t, value]";
    return false;
  }
  if (j.size() > MAX_KEYS) {
    error = fmt::format("at most {} keys", MAX_KEYS);
    return false;
  }
  FloatCurve c;
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& k = j[i];
    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
      error = fmt::format("key {} must be [t, value]", i);
      return false;
    }
    const float t = k[0].get<float>();
    if (t < 0.0f || t > 1.0f) {
      error = fmt::format("key {} has time {} outside 0..1", i, t);
      return false;
    }
    if (!c.AddKey(t, k[1].get<float>())) {
      error = fmt::format("key {} comes before the key ahead of it", i);
      return false;
    }
  }
  *this = c;
  return true;
}

}  // namespace Platform
