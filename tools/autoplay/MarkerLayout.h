#pragma once
// Where the game puts its markers for a finger, and the way back: the catch marker sits right of and
// above the finger and runs ahead of it (it moves 2.35 times as far as the finger from where the
// touch began); the counter markers hang left of and above the catch marker in a row that widens
// with each caught weapon. The bot plays by aiming markers, so it needs the finger that puts a marker
// on a point.
#include <glm/vec2.hpp>
#include <span>

namespace Autoplay {

struct MarkerLayout {
  static constexpr int MAX_COUNTER_MARKERS = 5;

  glm::vec2 catchOffset{120.0f, 180.0f};  // screen pixels from the finger
  float dragCoef = 1.35f;                 // extra marker travel per unit of finger travel
  // The counter side is laid out on the interface canvas: its offsets are canvas units, and
  // canvasScale turns them into screen pixels.
  glm::vec2 counterOffset{-100.0f, 180.0f};
  float formationUnit = 42.0f;
  float canvasScale = 1.0f;
  // A boss fight stacks the counter markers one above the other.
  bool bossFormation = false;

  // The catch marker for a finger at touch whose drag began at start.
  glm::vec2 CatchMarker(glm::vec2 touch, glm::vec2 start) const;
  // The finger that puts the catch marker on marker during a drag that began at start.
  glm::vec2 FingerFor(glm::vec2 marker, glm::vec2 start) const;
  // Where a touch must begin for the marker to appear on marker at once.
  glm::vec2 StartFor(glm::vec2 marker) const { return marker - catchOffset; }
  // The same for a finger kept between low and high (the screen). Where that touch would be off the
  // screen, the touch begins further in, so that dragging to the edge carries the marker onto marker.
  glm::vec2 StartFor(glm::vec2 marker, glm::vec2 low, glm::vec2 high) const;

  // Counter marker index (0 .. count-1, count 1 .. 5) for a catch marker at catchMarker.
  glm::vec2 CounterMarker(glm::vec2 catchMarker, int count, int index) const;
  // The catch marker that puts counter marker index on target.
  glm::vec2 CatchMarkerForCounter(glm::vec2 target, int count, int index) const;
};

// The row of counter markers for count markers shown, in formation units (marker k is the k-th
// caught); empty outside 1 .. 5.
std::span<const glm::vec2> CounterFormation(int count, bool bossFormation = false);

}  // namespace Autoplay
