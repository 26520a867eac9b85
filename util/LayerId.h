#pragma once
// Physics and rendering layer numbers: node layers and ray-cast masks are built from these.
#include <cstdint>

namespace Project {

class LayerId {
 public:
  static constexpr int32_t DEFAULT = 0;
  static constexpr int32_t UI = 5;
  static constexpr int32_t PLAYER = 8;
  static constexpr int32_t PLAYER_PLANE = 9;
  static constexpr int32_t WEAPON = 11;
  static constexpr int32_t OBSTACLE = 12;
  static constexpr int32_t ENEMY = 13;
  static constexpr int32_t EXPLOSION = 14;
  static constexpr int32_t MODEL_OVER_UI = 16;
  static constexpr int32_t HOSTAGE = 17;

  LayerId() = delete;
};

}  // namespace Project
