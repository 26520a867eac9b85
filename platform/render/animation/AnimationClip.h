#pragma once
// A clip: keyed local positions, rotations and scales of named descendants of the animated node,
// over a length in seconds, played once or looping, with named events at clip times.
//
// JSON (a resource of its own, or inline in an Animator's or SimpleAnimation's "clips"):
//   {"name": "Throw", "length": 0.8, "loop": false,
//    "tracks": [{"path": "Body/RightArm",            ("" is the animated node itself)
//                "position": [[t, x, y, z], ...],
//                "rotation": [[t, x, y, z], ...],    (Euler degrees, z then x then y)
//                "scale":    [[t, x, y, z] or [t, s], ...]}],
//    "events": [{"time": 0.4, "name": "Shoot"}]}
// Keys of a channel are in ascending time; "length" defaults to the last key or event time.
// Between keys positions and scales are interpolated linearly and rotations spherically.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class FieldValue;

struct AnimationVec3Keys {
  std::vector<float> times;
  std::vector<glm::vec3> values;
  bool Empty() const { return times.empty(); }
  glm::vec3 Sample(float t) const;
};

struct AnimationQuatKeys {
  std::vector<float> times;
  std::vector<glm::quat> values;
  bool Empty() const { return times.empty(); }
  glm::quat Sample(float t) const;
};

struct AnimationTrack {
  std::string path;
  AnimationVec3Keys position;
  AnimationQuatKeys rotation;
  AnimationVec3Keys scale;
};

struct AnimationEventKey {
  float time = 0.0f;
  std::string name;
};

class AnimationClip {
 public:
  // The clip v describes, or nullptr with what is wrong reported at its place. defaultName names a
  // clip whose JSON has no "name".
  static std::shared_ptr<AnimationClip> Read(const FieldValue& v, std::string_view defaultName);

  std::string name;
  float length = 0.0f;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEventKey> events;  // ascending time
};

}  // namespace Platform
