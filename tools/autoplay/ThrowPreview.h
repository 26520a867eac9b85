#pragma once
// How the bot pictures a throw back before it lets go: for the catch marker at one place and one
// counter marker at another, whether the weapon would reach an enemy and whether it would pass near
// a hostage. The observer answers from the scene as seen this frame; tests answer as they like.
#include <glm/vec2.hpp>

namespace Autoplay {

class ThrowPreview {
 public:
  struct Outcome {
    bool reachesEnemy = false;
    bool endangersHostage = false;  // passes near a hostage, with room to spare for a wobbly throw
    bool touchesHostage = false;    // would meet a hostage even if it flew exactly as pictured
  };
  virtual ~ThrowPreview() = default;
  // markerIndex: which held weapon (a weapon that goes through bodies flies on past the first).
  virtual Outcome Preview(glm::vec2 catchMarker, glm::vec2 markerPoint, int markerIndex) const = 0;
};

}  // namespace Autoplay
