// The long blades: sword, cutlass and spear. Their outlines are drawn side on (x towards +z, y
// along the blade) and placed turned, so they are thin in x like the axe.
#include <cmath>

#include "tools/model-builder/Palette.h"
#include "tools/model-builder/Weapons.h"

namespace ModelBuilder::Weapons {
namespace {

const glm::mat4 SIDE_ON = Place({0, 0, 0}, {0, -90, 0});

// Grip and pommel below the guard, shared by both swords.
void Hilt(PartTree& t, int parent, const Platform::Color& pommel) {
  ShapeBuilder& hilt = t.Shapes(t.Add("Hilt", parent, {0, 0, 0}));
  hilt.Cylinder(0.03f, 0.03f, 0.2f, 6, Place({0, -0.12f, 0}), Palette::LEATHER);
  hilt.Sphere(0.045f, 6, 4, Place({0, -0.25f, 0}), pommel);
}

}  // namespace

PartTree Sword() {
  PartTree t;
  const int sword = t.Add("Sword", PartTree::ROOT, {0, 0, 0});
  ShapeBuilder& blade = t.Shapes(t.Add("Blade", sword, {0, 0, 0}));
  blade.Extrusion({{-0.055f, 0.02f}, {0.055f, 0.02f}, {0.05f, 0.62f}, {0.0f, 0.74f}, {-0.05f, 0.62f}}, 0.024f, SIDE_ON,
                  Palette::STEEL);
  // The fuller: a bright strip down the middle, a little thicker than the blade.
  blade.Extrusion({{-0.012f, 0.05f}, {0.012f, 0.05f}, {0.012f, 0.58f}, {-0.012f, 0.58f}}, 0.03f, SIDE_ON,
                  Palette::STEEL_EDGE);
  ShapeBuilder& guard = t.Shapes(t.Add("Guard", sword, {0, 0, 0}));
  guard.Box({0.06f, 0.045f, 0.3f}, Place({0, 0, 0}), Palette::GOLD);
  guard.Box({0.07f, 0.06f, 0.06f}, Place({0, 0, 0}), Palette::RED);
  Hilt(t, sword, Palette::GOLD);
  return t;
}

PartTree Cutlass() {
  PartTree t;
  const int cutlass = t.Add("Cutlass", PartTree::ROOT, {0, 0, 0});
  // The blade widens towards its end and curves back (to -z) along its length, the edge at +z.
  std::vector<glm::vec2> edge, spine;
  constexpr int STEPS = 7;
  for (int i = 0; i <= STEPS; ++i) {
    const float s = static_cast<float>(i) / STEPS;
    const float y = 0.02f + 0.66f * s;
    const float bend = -0.2f * s * s;
    const float width = 0.085f + 0.06f * s;
    edge.push_back({bend + width * 0.5f, y});
    spine.push_back({bend - width * 0.5f, y});
  }
  std::vector<glm::vec2> outline(edge.begin(), edge.end());
  outline.push_back({-0.25f, 0.8f});  // the point, swept back along the spine
  outline.insert(outline.end(), spine.rbegin(), spine.rend());
  ShapeBuilder& blade = t.Shapes(t.Add("Blade", cutlass, {0, 0, 0}));
  blade.Extrusion(outline, 0.022f, SIDE_ON, Palette::STEEL);
  // The guard: a golden cup at the blade's foot and a knuckle bow down to the pommel, in front.
  ShapeBuilder& guard = t.Shapes(t.Add("Guard", cutlass, {0, 0, 0}));
  guard.Box({0.08f, 0.04f, 0.2f}, Place({0, 0, 0}), Palette::GOLD);
  guard.Extrusion({{0.1f, 0.0f},
                   {0.14f, -0.04f},
                   {0.15f, -0.14f},
                   {0.1f, -0.25f},
                   {0.02f, -0.27f},
                   {0.02f, -0.24f},
                   {0.08f, -0.22f},
                   {0.115f, -0.14f},
                   {0.105f, -0.05f},
                   {0.07f, -0.02f}},
                  0.03f, SIDE_ON, Palette::GOLD);
  Hilt(t, cutlass, Palette::GOLD);
  return t;
}

PartTree Spear() {
  PartTree t;
  // The middle of the shaft sits a little behind the origin: the steel head moves the balance forward.
  const int spear = t.Add("Spear", PartTree::ROOT, {0, 0, 0});
  t.Shapes(t.Add("Shaft", spear, {0, 0, 0}))
      .Cylinder(0.028f, 0.028f, 1.7f, 6, Place({0, 0, -0.1f}, {90, 0, 0}), Palette::WOOD);
  ShapeBuilder& head = t.Shapes(t.Add("Head", spear, {0, 0, 0.75f}));
  // Side on: x along the spear (+z once placed), y away from it; crossed, so it reads from any side.
  const std::vector<glm::vec2> leaf = {{0.0f, 0.0f}, {0.08f, -0.08f}, {0.2f, -0.06f},
                                       {0.3f, 0.0f}, {0.2f, 0.06f},   {0.08f, 0.08f}};
  for (float turn : {0.0f, 90.0f})
    head.Extrusion(leaf, 0.02f, Place({0, 0, 0}, {0, 0, turn}) * Place({0, 0, 0}, {0, -90, 0}), Palette::STEEL);
  head.Cylinder(0.04f, 0.03f, 0.08f, 6, Place({0, 0, 0}, {90, 0, 0}), Palette::STEEL_DARK);
  // A red binding and tassel behind the head, a cap on the butt.
  ShapeBuilder& trim = t.Shapes(t.Add("Binding", spear, {0, 0, 0.66f}));
  trim.Cylinder(0.045f, 0.045f, 0.08f, 6, Place({0, 0, 0}, {90, 0, 0}), Palette::RED);
  trim.Cylinder(0.04f, 0.09f, 0.14f, 6, Place({0, 0, -0.1f}, {-90, 0, 0}), Palette::RED);
  t.Shapes(t.Add("Butt", spear, {0, 0, -0.95f}))
      .Cylinder(0.036f, 0.0f, 0.08f, 6, Place({0, 0, 0}, {-90, 0, 0}), Palette::STEEL_DARK);
  return t;
}

}  // namespace ModelBuilder::Weapons
