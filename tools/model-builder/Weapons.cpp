#include "tools/model-builder/Weapons.h"

#include "tools/model-builder/Palette.h"

namespace ModelBuilder::Weapons {

PartTree Axe() {
  PartTree t;
  const int axe = t.Add("Axe", PartTree::ROOT, {0, 0, 0});
  ShapeBuilder& handle = t.Shapes(t.Add("Handle", axe, {0, 0, 0}));
  handle.Cylinder(0.034f, 0.03f, 0.8f, 6, Place({0, 0, 0}), Palette::WOOD);
  handle.Cylinder(0.042f, 0.042f, 0.2f, 6, Place({0, -0.26f, 0}), Palette::LEATHER);
  handle.Cylinder(0.05f, 0.04f, 0.05f, 6, Place({0, -0.42f, 0}), Palette::STEEL_DARK);

  // The head's outlines are drawn side on: x forward (+z once placed), y up.
  ShapeBuilder& head = t.Shapes(t.Add("Head", axe, {0, 0.3f, 0}));
  const glm::mat4 sideOn = Place({0, 0, 0}, {0, -90, 0});
  head.Box({0.09f, 0.16f, 0.13f}, Place({0, 0, 0}), Palette::STEEL_DARK);
  head.Extrusion({{0.05f, 0.06f},
                  {0.2f, 0.13f},
                  {0.3f, 0.21f},
                  {0.33f, 0.1f},
                  {0.345f, 0.0f},
                  {0.33f, -0.1f},
                  {0.27f, -0.22f},
                  {0.17f, -0.1f},
                  {0.05f, -0.055f}},
                 0.036f, sideOn, Palette::STEEL);
  // A bright band along the cutting edge, a little thicker than the blade so it shows on both faces.
  head.Extrusion({{0.3f, 0.21f},
                  {0.33f, 0.1f},
                  {0.345f, 0.0f},
                  {0.33f, -0.1f},
                  {0.27f, -0.22f},
                  {0.245f, -0.17f},
                  {0.29f, -0.08f},
                  {0.3f, 0.0f},
                  {0.29f, 0.09f},
                  {0.265f, 0.16f}},
                 0.042f, sideOn, Palette::STEEL_EDGE);
  head.Extrusion({{-0.04f, 0.045f}, {-0.16f, 0.012f}, {-0.16f, -0.012f}, {-0.04f, -0.045f}}, 0.05f, sideOn,
                 Palette::STEEL_DARK);
  return t;
}

}  // namespace ModelBuilder::Weapons
