#pragma once
// A position and a rotation taken together: the start and end poses of camera moves and section
// travel, read from and written back to nodes.
#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Platform {
class Node;
}

namespace Vorn {

struct TransformDataPR {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  // A missing node reads as the origin with no rotation, and writing to one does nothing.
  static TransformDataPR FromTransformLocal(const Platform::Node* node);
  static TransformDataPR FromTransformWorld(const Platform::Node* node);
  // Position first, then rotation.
  void ToTransformLocal(Platform::Node* node) const;
  void ToTransformWorld(Platform::Node* node) const;

  // t is clamped to [0, 1]. Lerp turns by normalised linear interpolation, which is cheaper and
  // close enough for small turns; LerpWithRotationSlerp keeps a constant angular speed.
  static TransformDataPR Lerp(const TransformDataPR& start, const TransformDataPR& end, float t);
  static TransformDataPR LerpWithRotationSlerp(const TransformDataPR& start, const TransformDataPR& end, float t);
};

// Seven packed 32-bit floats, position then rotation x, y, z, w.
static_assert(sizeof(TransformDataPR) == 7 * sizeof(float));
static_assert(offsetof(TransformDataPR, rotation) == 3 * sizeof(float));

}  // namespace Vorn
