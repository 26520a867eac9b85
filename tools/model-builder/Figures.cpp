/*
 * Builds a jointed human figure as a PartTree. TestFigure adds the body first, then hands its
 * index to the limb helpers, which chain each joint to the one above. Positions are relative to
 * the parent joint, so turning a shoulder carries the elbow and hand with it.
 */
#include "tools/model-builder/Figures.h"

#include <string>

#include "tools/model-builder/Palette.h"

namespace ModelBuilder::Figures {
namespace {

// Adds up the leg below the root: 0.05 to the hip, 0.42 to the knee, 0.4 to the ankle and a foot
// 0.08 high make 0.95, which puts the soles at y = 0. Change a leg length and this must follow.
constexpr float HIP_HEIGHT = 0.95f;

void Arm(PartTree& t, int body, bool right) {
  const std::string side = right ? "Right" : "Left";
  const float x = right ? 1.0f : -1.0f;
  const int shoulder = t.Add(side + "Arm", body, {0.265f * x, 0.5f, 0});
  t.Shapes(shoulder).Cylinder(0.05f, 0.062f, 0.3f, 6, Place({0, -0.14f, 0}), Palette::SHIRT);
  const int elbow = t.Add(side + "ForeArm", shoulder, {0, -0.3f, 0});
  t.Shapes(elbow).Cylinder(0.042f, 0.05f, 0.27f, 6, Place({0, -0.135f, 0}), Palette::SKIN);
  const int wrist = t.Add(side + "Hand", elbow, {0, -0.27f, 0});
  t.Shapes(wrist).Box({0.075f, 0.11f, 0.065f}, Place({0, -0.055f, 0}), Palette::SKIN);
  // The mount gets no shapes, so it becomes a node without a mesh.
  if (right) t.Add("weapon_001", wrist, {0, -0.07f, 0});
}

void Leg(PartTree& t, int body, bool right) {
  const std::string side = right ? "Right" : "Left";
  const float x = right ? 1.0f : -1.0f;
  const int hip = t.Add(side + "UpLeg", body, {0.1f * x, -0.05f, 0});
  t.Shapes(hip).Cylinder(0.07f, 0.085f, 0.42f, 6, Place({0, -0.21f, 0}), Palette::TROUSERS);
  // The offset equals the thigh's length, so the shin starts where the thigh ends.
  const int knee = t.Add(side + "Leg", hip, {0, -0.42f, 0});
  t.Shapes(knee).Cylinder(0.055f, 0.07f, 0.4f, 6, Place({0, -0.2f, 0}), Palette::TROUSERS);
  const int ankle = t.Add(side + "Foot", knee, {0, -0.4f, 0});
  t.Shapes(ankle).Box({0.1f, 0.08f, 0.22f}, Place({0, -0.04f, 0.045f}), Palette::SHOES);
}

}  // namespace

PartTree TestFigure() {
  PartTree t;
  const int body = t.Add("Body", PartTree::ROOT, {0, HIP_HEIGHT, 0});
  ShapeBuilder& trunk = t.Shapes(body);
  trunk.Box({0.34f, 0.16f, 0.2f}, Place({0, 0, 0}), Palette::TROUSERS);
  trunk.Box({0.36f, 0.05f, 0.215f}, Place({0, 0.075f, 0}), Palette::LEATHER);
  // Spans y 0.1 to 0.56, ending at the head's joint; the z scale of 0.62 makes the chest shallower
  // than it is wide.
  trunk.Cylinder(0.19f, 0.24f, 0.46f, 6, Place({0, 0.33f, 0}, {0, 30, 0}, {1, 1, 0.62f}), Palette::SHIRT);

  const int neck = t.Add("Head", body, {0, 0.56f, 0});
  ShapeBuilder& head = t.Shapes(neck);
  head.Cylinder(0.055f, 0.055f, 0.08f, 6, Place({0, 0.03f, 0}), Palette::SKIN);
  head.Sphere(0.125f, 8, 6, Place({0, 0.17f, 0}, {0, 0, 0}, {1, 1.08f, 1}), Palette::SKIN);
  // Hair over the crown and the back of the head, clear of the eyes.
  head.Sphere(0.132f, 8, 6, Place({0, 0.235f, -0.015f}, {0, 0, 0}, {1, 0.6f, 1}), Palette::HAIR);
  for (float x : {-0.045f, 0.045f}) head.Box({0.032f, 0.045f, 0.03f}, Place({x, 0.18f, 0.112f}), Palette::EYE);

  Arm(t, body, true);
  Arm(t, body, false);
  Leg(t, body, true);
  Leg(t, body, false);
  return t;
}

}  // namespace ModelBuilder::Figures
