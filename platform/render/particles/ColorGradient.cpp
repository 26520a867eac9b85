#include "platform/render/particles/ColorGradient.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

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

bool ColorGradient::Parse(const nlohmann::json& j, std::string& error) {
  if (!j.is_array() || j.empty()) {
    error = "expected a list of keys [t, r, g, b(, a)]";
    return false;
  }
  if (j.size() > MAX_KEYS) {
    error = fmt::format("at most {} keys", MAX_KEYS);
    return false;
  }
  ColorGradient g;
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& k = j[i];
    if (!k.is_array() || k.size() < 4 || k.size() > 5) {
      error = fmt::format("key {} must be [t, r, g, b] or [t, r, g, b, a]", i);
      return false;
    }
    float v[5] = {0, 0, 0, 0, 1};
    for (size_t n = 0; n < k.size(); ++n) {
      if (!k[n].is_number()) {
        error = fmt::format("key {} holds something that is not a number", i);
        return false;
      }
      v[n] = k[n].get<float>();
    }
    if (v[0] < 0.0f || v[0] > 1.0f) {
      error = fmt::format("key {} has time {} outside 0..1", i, v[0]);
      return false;
    }
    if (!g.AddKey(v[0], Color(v[1], v[2], v[3], v[4]))) {
      error = fmt::format("key {} comes before the key ahead of it", i);
      return false;
    }
  }
  *this = g;
  return true;
}

}  // namespace Platform
