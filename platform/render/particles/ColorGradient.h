#pragma once
// A colour over a normalised time 0..1, from a few keys: how a particle's tint and alpha change over
// its life, or a trail's along its length. Fixed capacity, so evaluating it never allocates.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Color.h"

namespace Platform {

class ColorGradient {
 public:
  static constexpr int MAX_KEYS = 8;
  struct Key {
    float time = 0.0f;
    Color color{1.0f};
  };

  ColorGradient() = default;
  static ColorGradient Constant(const Color& c);
  static ColorGradient TwoKeys(const Color& from, const Color& to);

  // Keys as [[t, r, g, b], [t, r, g, b, a], ...] with t in 0..1, ascending. False with error set
  // (and this gradient unchanged) on anything else.
  bool Parse(const nlohmann::json& j, std::string& error);

  bool AddKey(float time, const Color& c);
  int KeyCount() const { return _count; }
  Color Evaluate(float t) const;

 private:
  std::array<Key, MAX_KEYS> _keys{};
  int _count = 0;  // 0: constant white
};

}  // namespace Platform
