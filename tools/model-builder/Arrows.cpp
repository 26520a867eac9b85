// The arrow table's ten skins and the bow that shoots them. Every skin keeps the Wooden arrow's
// length and parts (Shaft, Head, Fletching, Nock) so the game can hold and fly any of them alike;
// what tells them apart at a distance is the head's shape and the colours of shaft and feathers.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "tools/model-builder/Palette.h"
#include "tools/model-builder/Weapons.h"

namespace ModelBuilder::Weapons {
namespace {

using Platform::Color;

enum class Head { Pyramid, Broad, Leaf, Crystal, Barbed, Bolt };
enum class Feathers { Standard, Long, Round, Zigzag };

struct Look {
  Color shaft;
  float shaftRadius;
  Head head;
  Color headColor;
  Color headTrim;
  Feathers feathers;
  Color fletching;
  Color nock;
};

// Cylinders run along y; turned 90 degrees about x they run along +z.
glm::mat4 AlongZ(const glm::vec3& at) { return Place(at, {90, 0, 0}); }
// Outlines drawn side on: x along the shaft (+z once placed), y away from it.
glm::mat4 SideOn(float turn = 0.0f) { return Place({0, 0, 0}, {0, 0, turn}) * Place({0, 0, 0}, {0, -90, 0}); }

void AddHead(ShapeBuilder& head, const Look& look) {
  head.Cylinder(0.032f, 0.032f, 0.05f, 6, AlongZ({0, 0, 0}), look.headTrim);
  switch (look.head) {
    case Head::Pyramid: head.Cylinder(0.075f, 0.0f, 0.2f, 4, AlongZ({0, 0, 0.1f}), look.headColor); break;
    case Head::Broad:  // two crossed flat blades: wide from every side
      for (float turn : {0.0f, 90.0f})
        head.Extrusion({{0.0f, -0.1f}, {0.22f, 0.0f}, {0.0f, 0.1f}, {0.04f, 0.0f}}, 0.014f, SideOn(turn),
                       look.headColor);
      break;
    case Head::Leaf:
      for (float turn : {0.0f, 90.0f})
        head.Extrusion({{0.0f, 0.0f}, {0.06f, -0.07f}, {0.16f, -0.05f}, {0.26f, 0.0f}, {0.16f, 0.05f}, {0.06f, 0.07f}},
                       0.016f, SideOn(turn), look.headColor);
      break;
    case Head::Crystal:  // a long six-sided double point
      head.Cylinder(0.02f, 0.07f, 0.08f, 6, AlongZ({0, 0, 0.04f}), look.headColor);
      head.Cylinder(0.07f, 0.0f, 0.16f, 6, AlongZ({0, 0, 0.16f}), look.headColor);
      break;
    case Head::Barbed:  // a point with hooks swept back
      head.Cylinder(0.05f, 0.0f, 0.18f, 4, AlongZ({0, 0, 0.11f}), look.headColor);
      for (float turn : {0.0f, 90.0f})
        head.Extrusion({{0.02f, 0.0f}, {0.12f, 0.0f}, {-0.03f, 0.13f}, {0.03f, 0.025f}}, 0.016f, SideOn(turn),
                       look.headColor);
      for (float turn : {180.0f, 270.0f})
        head.Extrusion({{0.02f, 0.0f}, {0.12f, 0.0f}, {-0.03f, 0.13f}, {0.03f, 0.025f}}, 0.016f, SideOn(turn),
                       look.headColor);
      break;
    case Head::Bolt:  // a zigzag of lightning
      for (float turn : {0.0f, 90.0f})
        head.Extrusion({{0.0f, -0.03f},
                        {0.1f, -0.1f},
                        {0.09f, -0.02f},
                        {0.24f, 0.0f},
                        {0.12f, 0.1f},
                        {0.13f, 0.02f},
                        {0.0f, 0.05f}},
                       0.018f, SideOn(turn), look.headColor);
      break;
  }
}

std::vector<glm::vec2> FinOutline(Feathers f) {
  switch (f) {
    case Feathers::Long: return {{0.12f, 0.015f}, {-0.08f, 0.015f}, {-0.12f, 0.13f}, {0.03f, 0.1f}};
    case Feathers::Round:
      return {{0.08f, 0.015f}, {-0.08f, 0.015f}, {-0.09f, 0.06f}, {-0.05f, 0.1f}, {0.02f, 0.09f}, {0.07f, 0.05f}};
    case Feathers::Zigzag:
      return {{0.09f, 0.015f}, {-0.08f, 0.015f}, {-0.12f, 0.1f}, {-0.04f, 0.06f}, {-0.02f, 0.1f}, {0.04f, 0.045f}};
    case Feathers::Standard: break;
  }
  return {{0.08f, 0.015f}, {-0.06f, 0.015f}, {-0.11f, 0.085f}, {0.02f, 0.07f}};
}

Look LookOf(int id) {
  using namespace Palette;
  switch (id) {
    case 2:  // Steel: a grey shaft, a broad head
      return {STEEL_DARK, 0.022f, Head::Broad, STEEL_EDGE, STEEL, Feathers::Standard, BLUE, STEEL};
    case 3:  // Feather: long white feathers, a slim leaf
      return {WOOD, 0.02f, Head::Leaf, STEEL, STEEL_DARK, Feathers::Long, WHITE, RED};
    case 4:  // Bamboo: green with darker knots
      return {BAMBOO, 0.026f, Head::Leaf, STEEL, BAMBOO_NODE, Feathers::Round, GREEN, BAMBOO_NODE};
    case 5:  // Bone: pale shaft, a barbed bone point
      return {BONE, 0.026f, Head::Barbed, BONE, LEATHER, Feathers::Round, LEATHER, BONE};
    case 6:  // Glass: a long crystal point
      return {GLASS, 0.022f, Head::Crystal, GLASS, WHITE, Feathers::Standard, GLASS, WHITE};
    case 7:  // Fire: a red shaft, a flaming head
      return {RED, 0.022f, Head::Pyramid, FLAME, SPARK, Feathers::Zigzag, ORANGE, RED};
    case 8:  // Ice: a crystal of ice, pale blue feathers
      return {ICE_DEEP, 0.022f, Head::Crystal, ICE, ICE_DEEP, Feathers::Long, ICE, ICE};
    case 9:  // Golden: gold all over
      return {GOLD, 0.024f, Head::Broad, GOLD, GOLD, Feathers::Standard, WHITE, GOLD};
    case 10:  // Thunder: a lightning head and zigzag feathers
      return {VIOLET, 0.022f, Head::Bolt, SPARK, VIOLET, Feathers::Zigzag, SPARK, VIOLET};
    default: return {WOOD, 0.022f, Head::Pyramid, STEEL, STEEL_DARK, Feathers::Standard, FLETCHING, STEEL_DARK};
  }
}

}  // namespace

PartTree ArrowSkin(int id) {
  const Look look = LookOf(id);
  PartTree t;
  const int arrow = t.Add("Arrow", PartTree::ROOT, {0, 0, 0});
  ShapeBuilder& shaft = t.Shapes(t.Add("Shaft", arrow, {0, 0, 0}));
  shaft.Cylinder(look.shaftRadius, look.shaftRadius, 0.9f, 6, AlongZ({0, 0, 0}), look.shaft);
  if (id == 4)
    for (float z : {-0.2f, 0.05f, 0.3f})
      shaft.Cylinder(0.033f, 0.033f, 0.025f, 6, AlongZ({0, 0, z}), Palette::BAMBOO_NODE);

  ShapeBuilder& head = t.Shapes(t.Add("Head", arrow, {0, 0, 0.45f}));
  AddHead(head, look);
  if (id == 7)  // flames licking back from the head
    for (float turn : {0.0f, 90.0f, 180.0f, 270.0f})
      head.Extrusion({{0.05f, 0.02f}, {-0.16f, 0.09f}, {-0.06f, 0.05f}, {-0.12f, 0.03f}, {0.0f, 0.03f}}, 0.014f,
                     SideOn(turn), turn == 0.0f || turn == 180.0f ? Palette::SPARK : Palette::FLAME);
  if (id == 8)  // frost shards along the front of the shaft
    for (float turn : {45.0f, 165.0f, 285.0f})
      head.Extrusion({{-0.02f, 0.0f}, {-0.12f, 0.0f}, {-0.06f, 0.08f}}, 0.02f, SideOn(turn), Palette::ICE);

  ShapeBuilder& feathers = t.Shapes(t.Add("Fletching", arrow, {0, 0, -0.36f}));
  const std::vector<glm::vec2> fin = FinOutline(look.feathers);
  for (float turn : {0.0f, 120.0f, 240.0f}) feathers.Extrusion(fin, 0.008f, SideOn(turn), look.fletching);
  t.Shapes(t.Add("Nock", arrow, {0, 0, -0.46f})).Cylinder(0.03f, 0.03f, 0.04f, 6, AlongZ({0, 0, 0}), look.nock);
  return t;
}

PartTree Arrow() { return ArrowSkin(1); }

PartTree Bow() {
  PartTree t;
  const int bow = t.Add("Bow", PartTree::ROOT, {0, 0, 0});
  // Side on: x towards +z, y up. The limbs are an arc of a flat band, the string its chord behind.
  std::vector<glm::vec2> outer, inner;
  constexpr int STEPS = 8;
  constexpr float SPAN = 1.05f;  // radians either side of the grip
  constexpr float RADIUS = 0.7f;
  for (int i = 0; i <= STEPS; ++i) {
    const float a = -SPAN + 2.0f * SPAN * static_cast<float>(i) / STEPS;
    const float taper = 0.045f - 0.02f * std::abs(a) / SPAN;
    outer.push_back({std::cos(a) * (RADIUS + taper) - RADIUS + 0.03f, std::sin(a) * (RADIUS + taper)});
    inner.push_back({std::cos(a) * (RADIUS - taper) - RADIUS + 0.03f, std::sin(a) * (RADIUS - taper)});
  }
  std::vector<glm::vec2> band(outer.begin(), outer.end());
  band.insert(band.end(), inner.rbegin(), inner.rend());
  const glm::mat4 sideOn = Place({0, 0, 0}, {0, -90, 0});
  ShapeBuilder& limbs = t.Shapes(t.Add("Limbs", bow, {0, 0, 0}));
  limbs.Extrusion(band, 0.05f, sideOn, Palette::RED);
  const float tipY = std::sin(SPAN) * RADIUS, tipX = std::cos(SPAN) * RADIUS - RADIUS + 0.03f;
  for (float y : {tipY, -tipY}) limbs.Sphere(0.035f, 6, 3, Place({0, y, tipX}), Palette::GOLD);
  t.Shapes(t.Add("Grip", bow, {0, 0, 0})).Cylinder(0.05f, 0.05f, 0.2f, 6, Place({0, 0, 0.03f}), Palette::LEATHER);
  t.Shapes(t.Add("String", bow, {0, 0, 0}))
      .Cylinder(0.008f, 0.008f, 2.0f * tipY, 4, Place({0, 0, tipX}), Palette::WHITE);
  return t;
}

}  // namespace ModelBuilder::Weapons
