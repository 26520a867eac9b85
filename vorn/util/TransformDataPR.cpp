/*
 * Copies a position and rotation between nodes and a plain value, and blends two such values. The
 * value does not record whether it was read in local or world space, so the caller must write it
 * back in the matching one.
 */
#include "vorn/util/TransformDataPR.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"

namespace Vorn {
namespace {
// From 2 to 10 at t = 0.25 this gives 2 + 8 * 0.25 = 4.
glm::vec3 LerpPosition(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
}  // namespace

TransformDataPR TransformDataPR::FromTransformLocal(const Platform::Node* node) {
  if (!node) return {};
  return {node->LocalPosition(), node->LocalRotation()};
}

TransformDataPR TransformDataPR::FromTransformWorld(const Platform::Node* node) {
  if (!node) return {};
  return {node->Position(), node->Rotation()};
}

void TransformDataPR::ToTransformLocal(Platform::Node* node) const {
  if (!node) return;
  node->SetLocalPosition(position);
  node->SetLocalRotation(rotation);
}

void TransformDataPR::ToTransformWorld(Platform::Node* node) const {
  if (!node) return;
  node->SetPosition(position);
  node->SetRotation(rotation);
}

TransformDataPR TransformDataPR::Lerp(const TransformDataPR& start, const TransformDataPR& end, float t) {
  // One clamped t serves both parts, so a timer that runs past 1 holds position and rotation
  // together at the end pose.
  t = Platform::Math::Clamp01(t);
  return {LerpPosition(start.position, end.position, t), Platform::Math::Lerp(start.rotation, end.rotation, t)};
}

// The position still moves in a straight line; only the rotation differs from Lerp.
TransformDataPR TransformDataPR::LerpWithRotationSlerp(const TransformDataPR& start, const TransformDataPR& end,
                                                       float t) {
  t = Platform::Math::Clamp01(t);
  return {LerpPosition(start.position, end.position, t), Platform::Math::Slerp(start.rotation, end.rotation, t)};
}

}  // namespace Vorn
