// The exact shape tests behind every query: where a ray or a swept sphere first touches a box, a
// sphere or a capsule, and where it does not.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/physics/ColliderShape.h"

namespace {

using Platform::ColliderShape;
using Kind = ColliderShape::Kind;

// Checks the shape geometry on its own, with no scene or engine. The three builders fill in a
// ColliderShape by hand and call UpdateBounds last, because the bounds are worked out from the
// fields set before it. The tests then run rays, swept spheres and closest-point questions against
// those shapes and compare the results with distances worked out by hand. Results come back
// through reference arguments, and the tables compare them only after a reported hit.
ColliderShape Box(glm::vec3 half, glm::quat rot = {1, 0, 0, 0}, glm::vec3 center = {0, 0, 0}) {
  ColliderShape s;
  s.kind = Kind::Box;
  s.halfExtents = half;
  s.rotation = rot;
  s.center = center;
  s.UpdateBounds();
  return s;
}
ColliderShape Sphere(glm::vec3 center, float r) {
  ColliderShape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = r;
  s.UpdateBounds();
  return s;
}
// halfSegment measures the core line without the caps, so the shape reaches halfSegment + r along
// its axis: 1 + 0.5 = 1.5 for most capsules here. The axis is 0, 1 or 2 for x, y or z.
ColliderShape Capsule(int axis, float r, float halfSegment) {
  ColliderShape s;
  s.kind = Kind::Capsule;
  s.axis = axis;
  s.radius = r;
  s.halfSegment = halfSegment;
  s.UpdateBounds();
  return s;
}

// For a miss, distance and normal are fillers that are not compared.
struct RayCase {
  const char* name;
  ColliderShape shape;
  glm::vec3 origin, dir;
  float maxDistance;
  bool hit;
  float distance;
  glm::vec3 normal;
};

TEST(ColliderShapeTest, RaysEnterFromOutsideOnly) {
  const glm::quat turned = Platform::Math::Euler(0, 0, 90);  // local x lies along world y
  // Expected distances are the start's distance less the shape's reach towards it: the turned box
  // shows its 0.5 side, so 5 - 0.5 = 4.5, and the cap case gives 5 - (1 + 0.5) = 3.5. The last
  // case passes inside the capsule's bounds but outside its cap: 0.3 above the cap's centre the
  // cap is only sqrt(0.25 - 0.09) = 0.4 wide in z, and the ray runs at 0.45.
  const RayCase cases[] = {
      {"box face", Box({1, 1, 1}), {-5, 0, 0}, {1, 0, 0}, 100, true, 4.0f, {-1, 0, 0}},
      {"turned box uses its own axes", Box({2, 0.5f, 1}, turned), {-5, 0, 0}, {1, 0, 0}, 100, true, 4.5f, {-1, 0, 0}},
      {"from inside sees nothing", Box({1, 1, 1}), {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
      {"pointing away", Box({1, 1, 1}), {-5, 0, 0}, {-1, 0, 0}, 100, false, 0, {}},
      {"too short", Box({1, 1, 1}), {-5, 0, 0}, {1, 0, 0}, 3.9f, false, 0, {}},
      {"passing by", Box({1, 1, 1}), {-5, 1.01f, 0}, {1, 0, 0}, 100, false, 0, {}},
      {"sphere", Sphere({0, 0, 10}, 1), {0, 0, 0}, {0, 0, 1}, 100, true, 9.0f, {0, 0, -1}},
      {"inside sphere", Sphere({0, 0, 0}, 1), {0, 0.5f, 0}, {0, 0, 1}, 100, false, 0, {}},
      {"capsule side", Capsule(1, 0.5f, 1), {-5, 0.8f, 0}, {1, 0, 0}, 100, true, 4.5f, {-1, 0, 0}},
      {"capsule cap", Capsule(1, 0.5f, 1), {0, 5, 0}, {0, -1, 0}, 100, true, 3.5f, {0, 1, 0}},
      {"capsule along z", Capsule(2, 0.25f, 2), {0, 0, -5}, {0, 0, 1}, 100, true, 2.75f, {0, 0, -1}},
      {"capsule gap beside its cap", Capsule(1, 0.5f, 1), {-5, 1.3f, 0.45f}, {1, 0, 0}, 100, false, 0, {}},
  };
  for (const RayCase& c : cases) {
    float distance = -1;
    glm::vec3 normal;
    const bool hit = c.shape.Raycast(c.origin, c.dir, c.maxDistance, distance, normal);
    // The assert ends the test on a wrong answer, so a normal that was not filled in is never
    // compared.
    ASSERT_EQ(hit, c.hit) << c.name;
    if (!hit) continue;
    EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(glm::distance(normal, c.normal), 0.0f, 1e-4f) << c.name;
  }
}

// The sphere's centre meets the box as if it were grown by 0.5 with rounded edges. At y = 1.3 the
// centre is 0.3 above the edge, so it stops sqrt(0.25 - 0.09) = 0.4 before the face, at x = -1.4.
// At the corner both offsets count, leaving sqrt(0.25 - 0.18). With offsets of 0.4 and 0.4 the
// squares sum to 0.32, over 0.25, so it misses, though a square-cornered grown box would be hit.
// Unlike a ray, a sweep that starts inside reports a hit at distance 0.
TEST(ColliderShapeTest, SphereSweepsRoundTheEdgesOfABox) {
  const ColliderShape box = Box({1, 1, 1});
  struct Case {
    const char* name;
    glm::vec3 origin;
    bool hit;
    float distance;
    glm::vec3 point;
  };
  // A sphere of radius 0.5 moving along +x from x = -5.
  const Case cases[] = {
      {"face", {-5, 0, 0}, true, 3.5f, {-1, 0, 0}},
      {"edge", {-5, 1.3f, 0}, true, 5.0f - 1.4f, {-1, 1, 0}},
      {"corner", {-5, 1.3f, 1.3f}, true, 5.0f - (1.0f + std::sqrt(0.07f)), {-1, 1, 1}},
      {"grazing the edge", {-5, 1.45f, 0}, true, 5.0f - (1.0f + std::sqrt(0.0475f)), {-1, 1, 0}},
      {"clear of the corner", {-5, 1.4f, 1.4f}, false, 0, {}},
      {"starting inside", {0.5f, 0, 0}, true, 0.0f, {0.5f, 0, 0}},
  };
  for (const Case& c : cases) {
    float distance = -1;
    glm::vec3 point, normal;
    const bool hit = box.SphereCast(c.origin, 0.5f, {1, 0, 0}, 100, distance, point, normal);
    ASSERT_EQ(hit, c.hit) << c.name;
    if (!hit) continue;
    EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(glm::distance(point, c.point), 0.0f, 1e-4f) << c.name;
    EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f) << c.name;
  }
  float distance = 0;
  glm::vec3 point, normal;
  // The centre stops at (-1.4, 1.3) and the edge is at (-1, 1), so the offset (-0.4, 0.3) divided
  // by 0.5 gives the normal (-0.8, 0.6).
  ASSERT_TRUE(box.SphereCast({-5, 1.3f, 0}, 0.5f, {1, 0, 0}, 100, distance, point, normal));
  EXPECT_NEAR(glm::distance(normal, glm::vec3(-0.8f, 0.6f, 0)), 0.0f, 1e-4f)
      << "the edge pushes back along its own normal";
}

TEST(ColliderShapeTest, SphereSweepsAgainstRoundShapesAddTheRadii) {
  float distance = 0;
  glm::vec3 point, normal;
  ASSERT_TRUE(Sphere({0, 0, 10}, 1).SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100, distance, point, normal));
  EXPECT_NEAR(distance, 8.5f, 1e-4f);
  EXPECT_NEAR(glm::distance(point, glm::vec3(0, 0, 9)), 0.0f, 1e-4f);
  // y = -1 is the very end of the core line, where side turns into cap and the full radius still
  // applies: 5 - (0.5 + 0.25) = 4.25. The next sweep misses because the combined reach along y is
  // 1 + 0.5 + 0.25 = 2.25, short of 2.3.
  ASSERT_TRUE(Capsule(1, 0.5f, 1).SphereCast({-5, -1, 0}, 0.25f, {1, 0, 0}, 100, distance, point, normal));
  EXPECT_NEAR(distance, 4.25f, 1e-4f);
  EXPECT_FALSE(Capsule(1, 0.5f, 1).SphereCast({-5, 2.3f, 0}, 0.25f, {1, 0, 0}, 100, distance, point, normal));
}

TEST(ColliderShapeTest, ClosestPointsAndBoundsFollowRotation) {
  const ColliderShape box = Box({1, 0.5f, 0.5f}, Platform::Math::Euler(0, 90, 0), {10, 0, 0});  // long along z
  EXPECT_TRUE(box.Contains({10, 0, 0.9f}));
  EXPECT_FALSE(box.Contains({10.9f, 0, 0}));
  EXPECT_NEAR(glm::distance(box.ClosestPoint({10, 0, 5}), glm::vec3(10, 0, 1)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(box.bounds.extents, glm::vec3(0.5f, 0.5f, 1)), 0.0f, 1e-5f);

  const ColliderShape capsule = Capsule(0, 0.5f, 1);
  EXPECT_NEAR(glm::distance(capsule.ClosestPoint({3, 0, 0}), glm::vec3(1.5f, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(capsule.bounds.extents, glm::vec3(1.5f, 0.5f, 0.5f)), 0.0f, 1e-5f);
  // Exact contact counts as overlap: the centre is 1 from the core line and the radii add up to 1.
  EXPECT_TRUE(capsule.OverlapsSphere({0, 1, 0}, 0.5f));
  EXPECT_FALSE(capsule.OverlapsSphere({0, 1.1f, 0}, 0.5f));
}

}  // namespace
