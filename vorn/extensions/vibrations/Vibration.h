#pragma once
// Buzzes of fixed kinds, straight to the device (the player's vibration switch is the game's
// business, see Project::VibrationManager).
#include <cstdint>

namespace Vorn::Extensions::Vibrations {

class Vibration {
 public:
  enum class Type : int32_t {
    Short = 0,
    // NOLINTNEXTLINE(readability-identifier-naming): the name the game's design gives it
    Short_Strong = 1,
    Medium = 2,
    Long = 3,  // the handset's own default vibration
  };

  static constexpr int64_t SHORT_MILLISECONDS = 50;
  static constexpr int64_t SHORT_STRONG_MILLISECONDS = 50;
  static constexpr int64_t MEDIUM_MILLISECONDS = 500;

  static void Vibrate(Type type);
  // The fixed duration of a type; 0 for Long, whose length the handset decides.
  static int64_t DurationMilliseconds(Type type);
};

}  // namespace Vorn::Extensions::Vibrations
