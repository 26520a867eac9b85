// The pose pair behind camera moves: interpolation and the trip through nodes.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/app/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "vorn/util/TransformDataPR.h"

namespace {
using Vorn::TransformDataPR;

// Checks how TransformDataPR blends two poses and how it reads them from nodes and writes them
// back, in local and in world space. The two Near overloads carry the comparisons: positions match
// per component within 1e-4, and rotations match by the angle between them.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }
// A quaternion and its negative are the same rotation, hence the absolute value. The limit lets
// rotations differ by about half a degree.
bool Near(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

TEST(TransformDataPRTest, InterpolationClampsT) {
  const TransformDataPR start{{0, 0, 0}, Platform::Math::Euler(0, 0, 0)};
  const TransformDataPR end{{10, -4, 2}, Platform::Math::Euler(0, 90, 0)};
  // Both blends share one signature, so one loop holds them to the same clamping and the same
  // positions.
  for (auto lerp : {&TransformDataPR::Lerp, &TransformDataPR::LerpWithRotationSlerp}) {
    EXPECT_TRUE(Near(lerp(start, end, -1.0f).position, start.position));
    EXPECT_TRUE(Near(lerp(start, end, -1.0f).rotation, start.rotation));
    EXPECT_TRUE(Near(lerp(start, end, 3.0f).position, end.position));
    EXPECT_TRUE(Near(lerp(start, end, 3.0f).rotation, end.rotation));
    EXPECT_TRUE(Near(lerp(start, end, 0.25f).position, {2.5f, -1, 0.5f}));
  }
  // Halfway both turn 45 degrees; at a quarter only slerp keeps a constant angular speed.
  EXPECT_TRUE(Near(TransformDataPR::Lerp(start, end, 0.5f).rotation, Platform::Math::Euler(0, 45, 0)));
  // A quarter of the 90 degree turn is 22.5.
  EXPECT_TRUE(
      Near(TransformDataPR::LerpWithRotationSlerp(start, end, 0.25f).rotation, Platform::Math::Euler(0, 22.5f, 0)));
  // A normalised component-wise blend gives about 21.6 degrees here, just far enough off for Near
  // to tell them apart.
  EXPECT_FALSE(Near(TransformDataPR::Lerp(start, end, 0.25f).rotation, Platform::Math::Euler(0, 22.5f, 0)));
}

TEST(TransformDataPRTest, ReadsAndWritesLocalAndWorldPoses) {
  Platform::Engine engine{Platform::EngineConfig{}};
  Platform::Node* parent = Platform::Node::Create("Parent");
  parent->SetLocalPosition({5, 0, 0});
  parent->SetLocalRotation(Platform::Math::Euler(0, 90, 0));
  Platform::Node* child = Platform::Node::Create("Child", parent);

  const TransformDataPR pose{{0, 0, 1}, Platform::Math::Euler(0, 30, 0)};
  pose.ToTransformLocal(child);
  EXPECT_TRUE(Near(child->Position(), {6, 0, 0})) << "local +z of a yaw-90 parent is world +x";
  const TransformDataPR world = TransformDataPR::FromTransformWorld(child);
  EXPECT_TRUE(Near(world.position, {6, 0, 0}));
  // Both turns are about y, so they add up: 90 + 30 = 120.
  EXPECT_TRUE(Near(world.rotation, Platform::Math::Euler(0, 120, 0)));
  EXPECT_TRUE(Near(TransformDataPR::FromTransformLocal(child).position, pose.position));

  pose.ToTransformWorld(child);
  EXPECT_TRUE(Near(child->Position(), pose.position));
  EXPECT_TRUE(Near(child->Rotation(), pose.rotation));
  // From the parent at x = 5 the point lies at (-5, 0, 1). Undoing the yaw of 90 maps world x to
  // local z and world z to minus local x, which gives (-1, 0, -5).
  EXPECT_TRUE(Near(child->LocalPosition(), {-1, 0, -5}));

  // A missing node is the identity pose and takes no writes.
  EXPECT_TRUE(Near(TransformDataPR::FromTransformWorld(nullptr).rotation, glm::quat(1, 0, 0, 0)));
  pose.ToTransformLocal(nullptr);
}

}  // namespace
