// Easing curves at their landmarks and the polar-coordinate conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "vorn/util/EasingUtility.h"
#include "vorn/util/MathUtility.h"

namespace {
using E = Vorn::EasingUtility;
using Vorn::MathUtility;

// Compares easing curves with values worked out by hand, and converts points to polar coordinates
// and back. The two table tests walk an array of rows, so a new case is one more row. The other
// two check overshoot and a round trip, where no exact table value is needed.
struct EaseCase {
  const char* name;
  float (*curve)(float);
  float x;
  float expected;
};

// The in-out curves join two halves: quad at 0.25 gives 2 * 0.25 * 0.25 = 0.125, and at 0.75 it
// gives 1 - 0.125 = 0.875.
TEST(EasingTest, CurvesHitTheirLandmarks) {
  const EaseCase cases[] = {
      {"InQuad", E::EaseInQuad, 0.5f, 0.25f},
      {"OutQuad", E::EaseOutQuad, 0.5f, 0.75f},
      {"InOutQuad below half", E::EaseInOutQuad, 0.25f, 0.125f},
      {"InOutQuad at half takes the second branch", E::EaseInOutQuad, 0.5f, 0.5f},
      {"InOutQuad above half", E::EaseInOutQuad, 0.75f, 0.875f},
      {"InCubic", E::EaseInCubic, 0.5f, 0.125f},
      {"OutCubic", E::EaseOutCubic, 0.5f, 0.875f},
      {"InOutCubic at half", E::EaseInOutCubic, 0.5f, 0.5f},
      {"InOutCubic below half", E::EaseInOutCubic, 0.25f, 0.0625f},
      {"InBack end", E::EaseInBack, 1.0f, 1.0f},
      {"InBack start", E::EaseInBack, 0.0f, 0.0f},
      {"OutBack end", E::EaseOutBack, 1.0f, 1.0f},
      {"OutBack start", E::EaseOutBack, 0.0f, 0.0f},
      {"InOutBack start", E::EaseInOutBack, 0.0f, 0.0f},
      {"InOutBack half", E::EaseInOutBack, 0.5f, 0.5f},
      {"InOutBack end", E::EaseInOutBack, 1.0f, 1.0f},
      {"x is not clamped", E::EaseInQuad, 2.0f, 4.0f},
  };
  for (const EaseCase& c : cases) EXPECT_NEAR(c.curve(c.x), c.expected, 1e-5f) << c.name;
}

// The in curve dips below 0 early, the out curve passes 1 late, and the in-out curve does both.
TEST(EasingTest, BackCurvesOvershoot) {
  EXPECT_LT(E::EaseInBack(0.2f), 0.0f);
  EXPECT_GT(E::EaseOutBack(0.8f), 1.0f);
  EXPECT_LT(E::EaseInOutBack(0.1f), 0.0f);
  EXPECT_GT(E::EaseInOutBack(0.9f), 1.0f);
}

// theta is measured from the +y axis and phi from +x towards +z. ok is false on the y axis and at
// the origin, where phi has no meaning and is expected as 0.
struct PolarCase {
  glm::vec3 p;
  float r, theta, phi;
  bool ok;
};

TEST(PolarCoordTest, ConvertsAndReportsUndefinedAngles) {
  constexpr float PI = std::numbers::pi_v<float>;
  const PolarCase cases[] = {
      {{0, 0, 0}, 0, 0, 0, false},          {{0, 5, 0}, 5, 0, 0, false},
      {{0, -2, 0}, 2, PI, 0, false},        {{0.5f, 0, 0}, 0.5f, PI / 2, 0, true},
      {{0, 0, 3}, 3, PI / 2, PI / 2, true}, {{0, 0, -3}, 3, PI / 2, -PI / 2, true},
      {{-1, 0, 0}, 1, PI / 2, PI, true},
  };
  for (const PolarCase& c : cases) {
    // No row expects -1, so an output left unwritten shows up even where the conversion returns
    // false.
    float r = -1, theta = -1, phi = -1;
    EXPECT_EQ(MathUtility::RectangularCoordToPolarCoord(c.p, r, theta, phi), c.ok) << c.p.x << c.p.y << c.p.z;
    EXPECT_NEAR(r, c.r, 1e-5f);
    EXPECT_NEAR(theta, c.theta, 1e-5f);
    EXPECT_NEAR(phi, c.phi, 1e-5f);
  }
}

TEST(PolarCoordTest, RoundTripsAPointOffTheAxis) {
  // Three different sizes and mixed signs, so a swapped axis or a lost sign cannot cancel out.
  const glm::vec3 p{1.5f, -0.75f, -2.25f};
  float r, theta, phi;
  ASSERT_TRUE(MathUtility::RectangularCoordToPolarCoord(p, r, theta, phi));
  const glm::vec3 back = MathUtility::PolarCoordToRectangularCoord(r, theta, phi);
  EXPECT_NEAR(back.x, p.x, 1e-5f);
  EXPECT_NEAR(back.y, p.y, 1e-5f);
  EXPECT_NEAR(back.z, p.z, 1e-5f);
}

}  // namespace
