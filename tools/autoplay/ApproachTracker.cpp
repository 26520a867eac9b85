/*
 * Estimates arrival times from how fast each distance shrinks between frames; BeginFrame must come
 * before the See calls and EndFrame after them, since the seen flags decide which tracks survive.
 */
#include "tools/autoplay/ApproachTracker.h"

namespace Autoplay {

void ApproachTracker::BeginFrame(double time) {
  _time = time;
  for (size_t i = 0; i < _count; ++i) _tracks[i].seen = false;
}

float ApproachTracker::See(int id, float distance) {
  Track* track = nullptr;
  for (size_t i = 0; i < _count && !track; ++i)
    if (_tracks[i].id == id) track = &_tracks[i];
  if (!track) {
    if (_count == _tracks.size()) return UNKNOWN;
    track = &_tracks[_count++];
    *track = {id, distance, _time, 0.0f, true};
    return UNKNOWN;
  }
  track->seen = true;
  const double dt = _time - track->time;
  if (dt > 0.0) {
    const float speed = (track->distance - distance) / static_cast<float>(dt);
    // A smoothed speed of 20 and a new reading of 10 give 15, so a weapon 3 units away arrives in
    // 0.2 seconds.
    track->speed = track->speed > 0.0f ? track->speed + (speed - track->speed) * SMOOTHING : speed;
    track->distance = distance;
    track->time = _time;
  }
  return track->speed > 1e-4f ? distance / track->speed : UNKNOWN;
}

void ApproachTracker::EndFrame() {
  for (size_t i = 0; i < _count;) {
    if (_tracks[i].seen) {
      ++i;
    } else {
      // The last track fills the gap, and i stays put so that one is checked too.
      _tracks[i] = _tracks[--_count];
    }
  }
}

}  // namespace Autoplay
