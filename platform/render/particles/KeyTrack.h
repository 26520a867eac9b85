#pragma once
// Up to eight keys over a particle's normalised life (0..1), in ascending time, interpolated
// linearly; what colour gradients and size and speed curves have in common.
#include <array>
#include <glm/common.hpp>

namespace Platform {

template <class V>
class KeyTrack {
 public:
  static constexpr int MAX_KEYS = 8;
  struct Key {
    float time = 0.0f;
    V value{};
  };

  // False when full, or when time comes before the last key's.
  bool AddKey(float time, const V& value) {
    if (_count >= MAX_KEYS) return false;
    if (_count > 0 && time < _keys[_count - 1].time) return false;
    _keys[_count++] = {time, value};
    return true;
  }
  int KeyCount() const { return _count; }

  // The value at t, held flat before the first key and after the last; whenThereAreNoKeys otherwise.
  V Evaluate(float t, const V& whenThereAreNoKeys) const {
    if (_count == 0) return whenThereAreNoKeys;
    if (t <= _keys[0].time) return _keys[0].value;
    for (int i = 1; i < _count; ++i) {
      if (t <= _keys[i].time) {
        const Key& a = _keys[i - 1];
        const Key& b = _keys[i];
        const float span = b.time - a.time;
        const float f = span > 1e-6f ? (t - a.time) / span : 1.0f;
        return glm::mix(a.value, b.value, f);
      }
    }
    return _keys[_count - 1].value;
  }

 private:
  std::array<Key, MAX_KEYS> _keys{};
  int _count = 0;
};

}  // namespace Platform
