// The spinning throwables: boomerang, shield and shuriken. Flat things read by their outline, so
// each is painted in two strong colours that keep the outline clear against sky and ground.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "tools/model-builder/Palette.h"
#include "tools/model-builder/Weapons.h"

namespace ModelBuilder::Weapons {

PartTree Boomerang() {
  PartTree t;
  const int root = t.Add("Boomerang", PartTree::ROOT, {0, 0, 0});
  // Side on (x towards +z, y up): the elbow at +z, the arms reaching back and out. The origin is
  // the centre of mass, in the open mouth of the V.
  ShapeBuilder& body = t.Shapes(t.Add("Body", root, {0, 0, 0}));
  const glm::mat4 sideOn = Place({0, 0, 0}, {0, -90, 0});
  body.Extrusion({{0.16f, 0.0f},
                  {0.06f, 0.18f},
                  {-0.1f, 0.33f},
                  {-0.17f, 0.32f},
                  {-0.02f, 0.16f},
                  {0.06f, 0.0f},
                  {-0.02f, -0.16f},
                  {-0.17f, -0.32f},
                  {-0.1f, -0.33f},
                  {0.06f, -0.18f}},
                 0.03f, sideOn, Palette::ORANGE);
  // Red tips, a little thicker than the body so they show on both faces.
  for (float side : {1.0f, -1.0f})
    body.Extrusion({{-0.06f, 0.29f * side}, {-0.1f, 0.33f * side}, {-0.17f, 0.32f * side}, {-0.12f, 0.26f * side}},
                   0.036f, sideOn, Palette::RED);
  return t;
}

PartTree Shield() {
  PartTree t;
  const int root = t.Add("Shield", PartTree::ROOT, {0, 0, 0});
  // Discs are cylinders along y, turned to face +z.
  ShapeBuilder& face = t.Shapes(t.Add("Face", root, {0, 0, 0}));
  face.Cylinder(0.35f, 0.35f, 0.05f, 14, Place({0, 0, 0}, {90, 0, 0}), Palette::GOLD);
  face.Cylinder(0.29f, 0.29f, 0.06f, 14, Place({0, 0, 0.005f}, {90, 0, 0}), Palette::RED);
  face.Cylinder(0.2f, 0.2f, 0.07f, 14, Place({0, 0, 0.01f}, {90, 0, 0}), Palette::BLUE);
  // The boss in the middle of the front, the grip behind.
  face.Cylinder(0.09f, 0.03f, 0.08f, 8, Place({0, 0, 0.07f}, {90, 0, 0}), Palette::STEEL);
  t.Shapes(t.Add("Grip", root, {0, 0, -0.06f})).Box({0.2f, 0.04f, 0.04f}, Place({0, 0, 0}), Palette::LEATHER);
  return t;
}

PartTree Shuriken() {
  PartTree t;
  const int root = t.Add("Shuriken", PartTree::ROOT, {0, 0, 0});
  // A star of four long points and four short notches, drawn in x-y and laid flat in x-z.
  std::vector<glm::vec2> star;
  for (int i = 0; i < 8; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / 8.0f;
    const float r = i % 2 == 0 ? 0.175f : 0.045f;
    star.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  const glm::mat4 flat = Place({0, 0, 0}, {90, 0, 0});
  ShapeBuilder& blade = t.Shapes(t.Add("Blade", root, {0, 0, 0}));
  blade.Extrusion(star, 0.02f, flat, Palette::STEEL);
  blade.Cylinder(0.04f, 0.04f, 0.03f, 8, Place({0, 0, 0}), Palette::RED);
  return t;
}

}  // namespace ModelBuilder::Weapons
