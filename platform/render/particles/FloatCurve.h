#pragma once
// A number over a normalised time 0..1 from a few linearly joined keys: a particle's size over its
// life, a trail's width along its length. Fixed capacity, so evaluating it never allocates.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Platform {

class FloatCurve {
 public:
  static constexpr int MAX_KEYS = 8;
  struct Key {
    float time = 0.0f;
    float value = 1.0f;
  };

  FloatCurve() = default;
  static FloatCurve Constant(float v);
  static FloatCurve Linear(float from, float to);

  // A number (constant) or keys [[t, v], ...] with t in 0..1, ascending. False with error set (and
  // this curve unchanged) on anything else.
  bool Parse(const nlohmann::json& j, std::string& error);

  bool AddKey(float time, float value);
  int KeyCount() const { return _count; }
  float Evaluate(float t) const;

 private:
  std::array<Key, MAX_KEYS> _keys{};
  int _count = 0;  // 0: constant 1
};

}  // namespace Platform
