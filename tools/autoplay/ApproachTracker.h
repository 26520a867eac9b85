#pragma once
// How soon each flying weapon will reach the player, judged as a player judges it: from how much
// closer it came since the last look. Weapons slow down near the player, so the guess is smoothed
// rather than trusted frame by frame. Room for every weapon is made once; a frame allocates nothing.
#include <array>
#include <cstddef>

namespace Autoplay {

class ApproachTracker {
 public:
  static constexpr int CAPACITY = 128;
  // The answer for a weapon not seen coming closer yet.
  static constexpr float UNKNOWN = 1e6f;
  // Weight of the newest frame in the smoothed closing speed.
  static constexpr float SMOOTHING = 0.5f;

  // Starts a frame at time (seconds): every weapon not seen again before EndFrame is forgotten.
  void BeginFrame(double time);
  // The weapon id is distance away now: seconds until it arrives, or UNKNOWN.
  float See(int id, float distance);
  void EndFrame();
  size_t Tracked() const { return _count; }

 private:
  struct Track {
    int id = 0;
    float distance = 0.0f;
    double time = 0.0;
    float speed = 0.0f;  // smoothed closing speed, units per second; 0 until known
    bool seen = false;
  };
  std::array<Track, CAPACITY> _tracks{};
  size_t _count = 0;
  double _time = 0.0;
};

}  // namespace Autoplay
